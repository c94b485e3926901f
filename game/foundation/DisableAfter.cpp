/*
 * Runs one named countdown while the object is shown. OnEnable restarts it, the routine
 * deactivates the object, and that deactivation comes back through OnDisable, which stops the
 * countdown and shows the follow-up object.
 */
#include "game/foundation/DisableAfter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/WaitForSecondsRealtime.h"

THORNVALE_COMPONENT(DisableAfter, duration, ActivateOnDisable);

namespace {
constexpr const char* countdownName = "DisableAfter";
}

void DisableAfter::OnEnable() { RestartDisableSequence(); }

void DisableAfter::OnDisable() {
  StopCoroutine(countdownName);
  if (ActivateOnDisable && !ActivateOnDisable->activeSelf()) ActivateOnDisable->SetActive(true);
}

void DisableAfter::RestartDisableSequence() {
  StopCoroutine(countdownName);
  // An inactive hierarchy gets no countdown here; OnEnable starts it once the object is shown.
  if (gameObject()->activeInHierarchy()) StartCoroutine(countdownName, Countdown());
}

engine::Routine DisableAfter::Countdown() {
  co_await engine::WaitForSecondsRealtime{duration};
  gameObject()->SetActive(false);
}
