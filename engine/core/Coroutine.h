#pragma once

#include <memory>

#include "engine/core/Routine.h"

namespace engine {

class RoutineRecord;

// The handle StartCoroutine returns: stop it with StopCoroutine(handle), ask whether it is still
// running, or `co_await` it from another routine to resume once it has finished. An empty handle
// (the start was refused) counts as finished.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(std::shared_ptr<RoutineRecord> record) : record_(std::move(record)) {}

  bool IsRunning() const;
  bool isDone() const { return !IsRunning(); }
  explicit operator bool() const { return static_cast<bool>(record_); }
  friend bool operator==(const Coroutine& a, const Coroutine& b) { return a.record_ == b.record_; }

  bool await_ready() const noexcept { return !IsRunning(); }
  void await_suspend(Routine::Handle waiter) const;
  void await_resume() const noexcept {}

  const std::shared_ptr<RoutineRecord>& record() const { return record_; }

 private:
  std::shared_ptr<RoutineRecord> record_;
};

}  // namespace engine
