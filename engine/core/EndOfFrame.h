#pragma once

#include "engine/core/Routine.h"

namespace engine {

// co_await EndOfFrame{}: resume at the end of this frame, after LateUpdate and rendering.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
