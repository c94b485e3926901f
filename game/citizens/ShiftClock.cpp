/*
 * Reads the engine's system clock and reduces elapsed time to minutes within the hour, so 125
 * minutes count as 5.
 */
#include "game/citizens/ShiftClock.h"

#include "engine/core/SystemClock.h"

ShiftClock::TimePoint ShiftClock::Now() { return engine::SystemClock::Now(); }

int ShiftClock::MinutesSince(TimePoint& start) {
  const TimePoint now = Now();
  if (start == TimePoint{}) start = now;
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(now - start).count();
  return static_cast<int>(minutes % 60);
}
