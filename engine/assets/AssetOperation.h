#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/assets/AsyncOperationStatus.h"
#include "engine/assets/Sprite.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class AssetStore;
struct AssetEntry;

// What an asset in the catalogue is.
enum class AssetKind { GameObject, Sprite };

// One request to the asset store: a load of an asset, or an instantiation of one. Load handles
// (AsyncOperationHandle) share it; the store completes it on a later frame and keeps its reference
// count. A load is shared by every request for the same asset while it is loaded; it stays valid
// until its last reference is given back, and then the asset is unloaded.
class AssetOperation : public AsyncOperation {
 public:
  enum class Kind { Load, Instantiate };

  AssetOperation(Kind kind, AssetKind assetKind, std::string key, std::weak_ptr<AssetStore> store);
  ~AssetOperation() override;

  Kind kind() const { return kind_; }
  AssetKind assetKind() const { return assetKind_; }
  // The address or reference key it was asked with.
  const std::string& key() const { return key_; }
  AsyncOperationStatus status() const { return status_; }
  // False once its last reference was given back (or the store that made it has gone).
  bool valid() const { return valid_ && !store_.expired(); }
  // Why it failed (empty unless it did).
  const std::string& error() const { return error_; }
  // References on the asset held through this load (the loads that share it and the copies made
  // from it). Always 1 for an instantiation while it is valid.
  int referenceCount() const { return referenceCount_; }

  // The loaded template, the copy made, or the sprite; nullptr until it succeeded, and once the
  // object is destroyed or the asset unloaded.
  GameObject* gameObject() const { return object_.get(); }
  Sprite* sprite() const { return sprite_.get(); }
  template <class T>
  T* ResultAs() const {
    if constexpr (std::is_same_v<T, GameObject>)
      return valid() ? gameObject() : nullptr;
    else
      return valid() ? sprite() : nullptr;
  }

  // The store that made it; empty once that store has gone with its engine.
  std::shared_ptr<AssetStore> store() const { return store_.lock(); }

  // Runs `callback` once it has completed, on a later frame (also when it already has).
  void AddCompletedCallback(std::function<void()> callback);
  // Completes it now, inside the call: for a caller that must have the object at once.
  void WaitForCompletion();

 private:
  friend class AssetStore;

  Kind kind_;
  AssetKind assetKind_;
  std::string key_;
  std::weak_ptr<AssetStore> store_;
  AsyncOperationStatus status_ = AsyncOperationStatus::None;
  bool valid_ = true;
  std::string error_;
  int referenceCount_ = 1;
  Ref<GameObject> object_;
  std::shared_ptr<Sprite> sprite_;
  std::vector<std::function<void()>> callbacks_;
  // Loads: the catalogue entry (nullptr when the key names no asset).
  AssetEntry* entry_ = nullptr;
  // Instantiations: the load of the template, on which the copy holds one reference.
  std::shared_ptr<AssetOperation> dependency_;
  Vector3 position_;
  Quaternion rotation_;
  bool hasPlacement_ = false;
  Ref<Transform> parent_;
  bool hasParent_ = false;
  bool track_ = true;
};

}  // namespace engine
