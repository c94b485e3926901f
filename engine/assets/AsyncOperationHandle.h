#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/assets/AssetOperation.h"
#include "engine/assets/AsyncOperationStatus.h"
#include "engine/assets/Sprite.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"

namespace engine {

// A handle to a load or an instantiation through the asset store (Addressables). Copies of a
// handle name the same operation; an empty handle (default-constructed) and a handle whose last
// reference was given back are not valid, and Release ignores them. Completions come on a later
// frame, never inside the call that asked. A routine may `co_await handle`.
template <class T>
class AsyncOperationHandle {
  static_assert(std::is_same_v<T, GameObject> || std::is_same_v<T, Sprite>,
                "the asset store holds object templates and sprites");

 public:
  using Callback = std::function<void(AsyncOperationHandle<T>)>;

  AsyncOperationHandle() = default;
  explicit AsyncOperationHandle(std::shared_ptr<AssetOperation> operation)
      : operation_(std::move(operation)) {}

  bool IsValid() const { return operation_ && operation_->valid(); }
  AsyncOperationStatus Status() const {
    return IsValid() ? operation_->status() : AsyncOperationStatus::None;
  }
  bool IsDone() const { return IsValid() && operation_->isDone(); }
  float PercentComplete() const { return IsValid() ? operation_->progress() : 0.0f; }
  // The template, copy or sprite once succeeded; nullptr before, on failure, and once released.
  T* Result() const { return operation_ ? operation_->template ResultAs<T>() : nullptr; }
  // Why it failed (empty unless it did).
  std::string OperationException() const { return operation_ ? operation_->error() : std::string(); }

  // Adds a listener of the completion: it runs once, on a later frame, with this handle, whether the
  // operation succeeded or failed (also when it had completed already). Ignored on an invalid handle.
  void Completed(Callback callback) const {
    if (!IsValid() || !callback) return;
    std::weak_ptr<AssetOperation> weak = operation_;
    operation_->AddCompletedCallback([weak, callback = std::move(callback)] {
      if (auto operation = weak.lock()) callback(AsyncOperationHandle<T>(std::move(operation)));
    });
  }
  // Completes the operation inside the call and returns its result (its listeners run now too).
  T* WaitForCompletion() const {
    if (!IsValid()) return nullptr;
    operation_->WaitForCompletion();
    return Result();
  }

  const std::shared_ptr<AssetOperation>& operation() const { return operation_; }
  AsyncOperationAwaiter operator co_await() const { return AsyncOperationAwaiter{operation_}; }

  friend bool operator==(const AsyncOperationHandle& a, const AsyncOperationHandle& b) {
    return a.operation_ == b.operation_;
  }

 private:
  std::shared_ptr<AssetOperation> operation_;
};

}  // namespace engine
