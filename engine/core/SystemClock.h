#pragma once

#include <chrono>

namespace engine {

// The calendar date and time "now" (save stamps, time away from the game). It follows the system
// clock unless a test sets it (a set clock stands still until advanced) or a headless run makes it
// follow its frames.
class SystemClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint Now();
  static void Set(TimePoint now);
  static void Advance(std::chrono::system_clock::duration by);
  // Back to following the system clock.
  static void UseSystemTime();
  // From now on, the clock starts at the present date and moves on by each frame's real step, so a
  // headless run counts the minutes it plays, and the same script plays the same way.
  static void FollowFrames();
  static bool isSet();
};

}  // namespace engine
