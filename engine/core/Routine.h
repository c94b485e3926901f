#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

class RoutineRecord;
struct NestedRoutine;

// The return type of a routine (a C++20 coroutine owned by a component):
//
//   engine::Routine KingdomController::StartKingdom() {
//     co_await DelayController::WaitOneSecond;
//     ...
//   }
//
// A Routine does nothing until it is handed to Component::StartCoroutine, which runs its body at once
// up to the first wait. Waits: NextFrame, EndOfFrame, FixedStep, WaitForSeconds (game time),
// WaitForSecondsRealtime, WaitUntil, WaitWhile, a started Coroutine handle, an AsyncOperation, or
// another Routine (started on the same component and awaited to its end).
class Routine {
 public:
  struct promise_type {
    RoutineRecord* record = nullptr;
    std::exception_ptr error;

    Routine get_return_object() noexcept {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    template <class A>
    A&& await_transform(A&& awaitable) noexcept {
      return std::forward<A>(awaitable);
    }
    NestedRoutine await_transform(Routine&& nested) noexcept;
    NestedRoutine await_transform(Routine& nested) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(handle_); }
  // Hands the coroutine frame over (to the scheduler).
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  Handle handle_;
};

// co_await of a Routine value: starts it on the awaiting routine's component, resumes when it ends.
struct NestedRoutine {
  Routine* routine;
  bool await_ready();
  bool await_suspend(Routine::Handle waiter);
  void await_resume() const noexcept {}
};

inline NestedRoutine Routine::promise_type::await_transform(Routine&& nested) noexcept {
  return NestedRoutine{&nested};
}
inline NestedRoutine Routine::promise_type::await_transform(Routine& nested) noexcept {
  return NestedRoutine{&nested};
}

}  // namespace engine
