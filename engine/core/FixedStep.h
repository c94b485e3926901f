#pragma once

#include "engine/core/Routine.h"

namespace engine {

// co_await FixedStep{}: resume right after the next fixed step (FixedUpdate and physics).
struct FixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
