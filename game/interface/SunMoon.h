#pragma once

#include "engine/core/Component.h"

// The day and night cycle.
// For now the switch the options set; the cycle itself comes with its subsystem.
class SunMoon : public engine::Component {
 public:
  // Whether the day and night cycle runs.
  bool DayNightOn = false;
};
