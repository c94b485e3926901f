#pragma once

#include "engine/core/Routine.h"

namespace engine {

// co_await WaitForSeconds{0.5f}: resume in the first frame whose game time is at least the time of
// the wait plus `seconds`. It holds only the duration, so one constant can be shared by any number
// of routines (the game keeps its common periods as static constants).
struct WaitForSeconds {
  double seconds = 0.0;

  constexpr WaitForSeconds() = default;
  constexpr explicit WaitForSeconds(double s) : seconds(s) {}

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
