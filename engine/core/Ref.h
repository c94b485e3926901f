#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/MissingReferenceError.h"
#include "engine/core/Object.h"

namespace engine {

// A weak handle to a scene object or a component. It reads as empty once its target has been
// destroyed (at the end of the frame of the Destroy call), so "is it still there?" is `if (ref)`.
// Reaching through an empty handle throws MissingReferenceError instead of touching freed memory.
// T may be an incomplete type where the handle is only stored.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) life_ = LifeOf(target);
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : ptr_(other.get()) {
    if (ptr_) life_ = LifeOf(ptr_);
  }

  // The target, or nullptr when empty or destroyed.
  T* get() const { return alive() ? ptr_ : nullptr; }
  explicit operator bool() const { return alive(); }
  T* operator->() const {
    if (!alive())
      throw MissingReferenceError("The object behind this reference has been destroyed or was never set.");
    return ptr_;
  }
  T& operator*() const { return *operator->(); }
  operator T*() const { return get(); }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  // The target as a more derived type (dynamic_cast), or an empty handle.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a.alive(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  bool alive() const { return life_ && life_->target != nullptr; }
  template <class U>
  static std::shared_ptr<ObjectLife> LifeOf(U* target) {
    const Object* object = target;
    return object->life();
  }

  T* ptr_ = nullptr;
  std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine
