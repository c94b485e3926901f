#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class RoutineRecord;

// Something that completes over several frames (a scene load, an unload, an asset load). Routines
// may `co_await *operation` (or the shared_ptr) and resume after Update of a frame following its end.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
 public:
  AsyncOperation();
  virtual ~AsyncOperation();
  AsyncOperation(const AsyncOperation&) = delete;
  AsyncOperation& operator=(const AsyncOperation&) = delete;

  // 0 to 1. A scene load holds at 0.9 while its activation is not allowed.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // For scene loads: while false, the loaded scene waits at 0.9 and does not activate.
  bool allowSceneActivation() const { return allowSceneActivation_; }
  void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }
  int priority() const { return priority_; }
  void SetPriority(int priority) { priority_ = priority; }
  // Runs once when the operation completes (at once if it already has).
  void OnCompleted(std::function<void(AsyncOperation&)> callback);

  // For the engine folders that drive an operation.
  void SetProgress(float progress) { progress_ = progress; }
  // Marks it done (progress 1), runs the completion callbacks and releases the waiting routines.
  void Complete();

  // The routine resumes after Update of the first frame that finds the operation done.
  void AddWaiter(Routine::Handle routine);

 private:
  float progress_ = 0.0f;
  bool done_ = false;
  bool allowSceneActivation_ = true;
  int priority_ = 0;
  std::vector<std::function<void(AsyncOperation&)>> completed_;
  std::vector<std::shared_ptr<RoutineRecord>> waiting_;
  std::vector<unsigned long long> waitingSeq_;
};

// Lets a routine `co_await operation` (a std::shared_ptr<AsyncOperation>, or the operation itself).
struct AsyncOperationAwaiter {
  std::shared_ptr<AsyncOperation> operation;
  bool await_ready() const noexcept { return !operation || operation->isDone(); }
  void await_suspend(Routine::Handle routine) { operation->AddWaiter(routine); }
  void await_resume() const noexcept {}
};
template <class T>
requires std::is_base_of_v<AsyncOperation, T> AsyncOperationAwaiter
operator co_await(const std::shared_ptr<T>& operation) {
  return AsyncOperationAwaiter{operation};
}
inline AsyncOperationAwaiter operator co_await(AsyncOperation& operation) {
  return AsyncOperationAwaiter{operation.shared_from_this()};
}

}  // namespace engine
