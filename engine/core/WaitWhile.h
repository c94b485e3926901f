#pragma once

#include <functional>

#include "engine/core/Routine.h"

namespace engine {

// co_await WaitWhile{[&] { return busy; }}: the reverse of WaitUntil; resumes in the first per-frame
// check where the predicate no longer holds.
struct WaitWhile {
  std::function<bool()> predicate;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
