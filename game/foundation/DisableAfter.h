#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// Hides its own object a while after it is shown, in real time (the countdown goes on while the world
// is paused): the advice toast and the pooled spell effects.
class DisableAfter : public engine::Component {
 public:
  // Seconds of real time from showing to hiding.
  float duration = 1.0f;
  // Shown (when hidden) as this object is hidden, by the countdown or by anyone else.
  engine::Ref<engine::GameObject> ActivateOnDisable;

  // Starts the countdown.
  void OnEnable() override;
  // Cancels the countdown; shows ActivateOnDisable.
  void OnDisable() override;
  // Cancels the running countdown and starts one of the full duration.
  void RestartDisableSequence();

 private:
  engine::Routine Countdown();
};
