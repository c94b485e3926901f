/*
 * Starts one delayed coroutine from Start, so showing the object again doesn't repeat it.
 */
#include "game/interface/EnableAfter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/WaitForSecondsRealtime.h"

THORNVALE_COMPONENT(EnableAfter, interval, target);

void EnableAfter::Start() { StartCoroutine(ShowLater()); }

engine::Routine EnableAfter::ShowLater() {
  co_await engine::WaitForSecondsRealtime{interval};
  // Checked only once the wait is over.
  if (target) target->SetActive(true);
}
