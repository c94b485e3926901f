#pragma once

#include <memory>
#include <string_view>

#include "engine/assets/AssetOperation.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class Transform;

// The addressable asset store: object templates and sprites loaded on demand by address or by asset
// reference, with reference-counted load handles (the rules are in AssetStore.h). Every request
// completes on a later frame, never inside the call; a key that names no asset fails with an error
// in the log naming it.
//
//   auto handle = engine::Addressables::LoadAssetAsync<engine::GameObject>("House");
//   handle.Completed([](auto h) { if (h.Status() == engine::AsyncOperationStatus::Succeeded) ... });
//   ...
//   engine::Addressables::Release(handle);
class Addressables {
 public:
  // A load of the asset; loads of one asset share one operation, each taking a reference.
  template <class T>
  static AsyncOperationHandle<T> LoadAssetAsync(std::string_view key) {
    return AsyncOperationHandle<T>(LoadOperation(key, KindOf<T>()));
  }
  template <class T>
  static AsyncOperationHandle<T> LoadAssetAsync(const AssetReference& reference) {
    return LoadAssetAsync<T>(reference.RuntimeKey());
  }

  // A copy of the template, made on a later frame, which holds one reference on the template. A
  // tracked copy gives it back when released with ReleaseInstance or when destroyed; an untracked
  // copy's reference is the caller's, given back by releasing the template's load handle once.
  static AsyncOperationHandle<GameObject> InstantiateAsync(std::string_view key, Transform* parent = nullptr,
                                                           bool trackInstance = true);
  static AsyncOperationHandle<GameObject> InstantiateAsync(std::string_view key, const Vector3& position,
                                                           const Quaternion& rotation,
                                                           Transform* parent = nullptr,
                                                           bool trackInstance = true);
  static AsyncOperationHandle<GameObject> InstantiateAsync(const AssetReference& reference,
                                                           Transform* parent = nullptr,
                                                           bool trackInstance = true) {
    return InstantiateAsync(reference.RuntimeKey(), parent, trackInstance);
  }
  static AsyncOperationHandle<GameObject> InstantiateAsync(const AssetReference& reference,
                                                           const Vector3& position,
                                                           const Quaternion& rotation,
                                                           Transform* parent = nullptr,
                                                           bool trackInstance = true) {
    return InstantiateAsync(reference.RuntimeKey(), position, rotation, parent, trackInstance);
  }

  // Gives one reference back (an instantiation's handle: releases its copy). Invalid handles are
  // ignored.
  template <class T>
  static void Release(const AsyncOperationHandle<T>& handle) {
    ReleaseOperation(handle.operation());
  }
  // Destroys a tracked copy and gives its reference back; false (and nothing done) for an object
  // the store does not track.
  static bool ReleaseInstance(GameObject* instance);

 private:
  template <class T>
  static constexpr AssetKind KindOf() {
    if constexpr (std::is_same_v<T, GameObject>)
      return AssetKind::GameObject;
    else
      return AssetKind::Sprite;
  }
  static std::shared_ptr<AssetOperation> LoadOperation(std::string_view key, AssetKind kind);
  static void ReleaseOperation(const std::shared_ptr<AssetOperation>& operation);
};

}  // namespace engine
