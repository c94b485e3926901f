/*
 * Passes static calls on to an asset store and wraps the resulting operations in typed handles.
 * Requests go to the current store, while releasing a handle goes to the store that made its
 * operation.
 */
#include "engine/assets/Addressables.h"

#include "engine/assets/AssetStore.h"

namespace engine {

AsyncOperationHandle<GameObject> Addressables::InstantiateAsync(std::string_view key, Transform* parent,
                                                                bool trackInstance) {
  // The two null pointers tell the store that no placement was given, which differs from a
  // placement at the origin.
  return AsyncOperationHandle<GameObject>(
      AssetStore::Current().Instantiate(key, nullptr, nullptr, parent, trackInstance));
}

AsyncOperationHandle<GameObject> Addressables::InstantiateAsync(std::string_view key, const Vector3& position,
                                                                const Quaternion& rotation, Transform* parent,
                                                                bool trackInstance) {
  // These pointers refer to the caller's arguments and are good only during this call.
  return AsyncOperationHandle<GameObject>(
      AssetStore::Current().Instantiate(key, &position, &rotation, parent, trackInstance));
}

bool Addressables::ReleaseInstance(GameObject* instance) {
  return AssetStore::Current().ReleaseInstance(instance);
}

std::shared_ptr<AssetOperation> Addressables::LoadOperation(std::string_view key, AssetKind kind) {
  return AssetStore::Current().Load(key, kind);
}

void Addressables::ReleaseOperation(const std::shared_ptr<AssetOperation>& operation) {
  // Ignores empty handles and loads whose last reference is already back, so the count is not
  // lowered again.
  if (!operation || !operation->valid()) return;
  // The operation's own store, so a release from a component torn down with its engine stays safe.
  if (auto store = operation->store()) store->Release(operation);
}

}  // namespace engine
