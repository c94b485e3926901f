#pragma once

#include "engine/core/Routine.h"

namespace engine {

// co_await NextFrame{}: resume in the next frame, after Update (where most routines resume).
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
