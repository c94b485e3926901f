#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// Destroys its object `duration` seconds of real time after it is shown (and 0.1 s more).
class DestroyAfter : public engine::Component {
 public:
  float duration = 1.0f;
  void OnEnable() override;

 private:
  engine::Routine Countdown();
};
