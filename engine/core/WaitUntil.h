#pragma once

#include <functional>

#include "engine/core/Routine.h"

namespace engine {

// co_await WaitUntil{[&] { return done; }}: the predicate is checked once per frame, after Update,
// from the next frame on; the routine resumes in the first check where it holds.
struct WaitUntil {
  std::function<bool()> predicate;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
