#pragma once

#include "engine/core/Routine.h"

namespace engine {

// co_await WaitForSecondsRealtime{0.5f}: like WaitForSeconds, on real (unscaled) time:
// resume in the first frame whose real time is at least the time of
// the wait plus `seconds`. It holds only the duration, so one constant can be shared by any number
// of routines (the game keeps its common periods as static constants).
struct WaitForSecondsRealtime {
  double seconds = 0.0;

  constexpr WaitForSecondsRealtime() = default;
  constexpr explicit WaitForSecondsRealtime(double s) : seconds(s) {}

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
