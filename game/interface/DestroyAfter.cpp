/*
 * Runs a countdown coroutine from each enabling and then destroys its own object.
 */
#include "game/interface/DestroyAfter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/WaitForSecondsRealtime.h"

THORNVALE_COMPONENT(DestroyAfter, duration);

void DestroyAfter::OnEnable() {
  if (gameObject()->activeInHierarchy()) StartCoroutine(Countdown());
}

engine::Routine DestroyAfter::Countdown() {
  // Real time, so a paused or slowed game clock doesn't delay it.
  co_await engine::WaitForSecondsRealtime{duration};
  engine::Destroy(gameObject(), 0.1f);
}
