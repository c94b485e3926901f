#pragma once

#include <chrono>

// The calendar the citizens' shifts are counted on (the game's wall clock).
class ShiftClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint Now();
  // The minutes part (0 to 59) of the time since `start`, as the shifts have always been counted: an
  // hour and five minutes give 5. An unset start (the minimum time) is first set to now.
  static int MinutesSince(TimePoint& start);
};
