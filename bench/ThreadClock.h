#pragma once

#include <time.h>

#include <chrono>

// The processor time of the calling thread, as a clock: a stretch timed with it leaves out the time
// the thread waited for a processor, so figures taken while other builds load the machine stay those
// of the work itself (caches shared with them still count).
struct ThreadClock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<ThreadClock>;
  static constexpr bool is_steady = true;

  static time_point now() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return time_point(duration(static_cast<rep>(now.tv_sec) * 1'000'000'000 + now.tv_nsec));
  }
};
