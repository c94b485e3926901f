#pragma once

#include <optional>

#include "engine/core/SystemClock.h"

namespace engine {

// The state behind engine::SystemClock: empty while the system clock is followed.
class SystemClockState {
 public:
  std::optional<SystemClock::TimePoint> fixed;
  // Moved on by each frame's step (headless runs).
  bool followsFrames = false;
};

}  // namespace engine
