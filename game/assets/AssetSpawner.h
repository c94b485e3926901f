#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

class NotifyOnDestroy;
class TemplateKeeper;

// Loads object templates and sprites from the addressable store for the game: once per address,
// copies at a position and rotation, new copies handed to its pool or marked to give their template
// reference back when destroyed, templates without a copy for the placement flow and the buildings'
// pool, and sprites. Results come through the callbacks, on a later frame; the one exception is a
// template that the pool already holds, which is answered at once. A request that fails is answered
// too, with nullptr, so a caller counting answers never waits for ever.
class AssetSpawner : public engine::Component {
 public:
  using ObjectCallback = std::function<void(engine::GameObject*)>;
  using SpriteCallback = std::function<void(engine::Sprite*)>;
  using Handle = engine::AsyncOperationHandle<engine::GameObject>;

  // The templates JustLoadAssetGameObject loads by index (set in the scene).
  std::vector<engine::AssetReference> _assetReferences;
  // Live copies spawned by asset reference, by template name; they take themselves out when destroyed.
  std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> _spawnedPrefabs;
  // The pool that receives templates and pooled copies; when unset, the pool on this object.
  engine::Ref<TemplateKeeper> instancePool;
  std::map<engine::AssetReference, std::deque<engine::Vector3>> _queuedSpawnedRequests;
  // One load handle per address (or template name), kept until the scene ends.
  std::map<std::string, Handle> _asyncOperationHandles;

  // Loads `assetName` (once per address) and makes one copy at the position and rotation. With
  // `unloadReferenceOnInstanceDestruction` the copy stays outside any pool and gives its reference
  // back when destroyed; without, the template and the copy become a new entry of the pool.
  void Spawn(const std::string& assetName, bool unloadReferenceOnInstanceDestruction,
             engine::Vector3 spawnPos, engine::Quaternion spawnRotation,
             ObjectCallback actionAfterSpawning = {});
  void LoadAsset(const std::string& assetReference, bool unloadReferenceOnInstanceDestruction,
                 engine::Vector3 spawnPos, engine::Quaternion spawnRotation,
                 ObjectCallback actionAfterSpawning = {});
  void LoadAsset(const engine::AssetReference& assetReference, bool unloadReferenceOnInstanceDestruction,
                 engine::Vector3 spawnPos, engine::Quaternion spawnRotation,
                 ObjectCallback actionAfterSpawning = {});

  // Makes `_assetReferences[t]` available under `prefabname` without a copy; answered at once when
  // the pool already holds it. Throws std::out_of_range for an index outside the list.
  Handle JustLoadAssetGameObject(int t, const std::string& prefabname, ObjectCallback actionAfterLoading);
  Handle JustLoadAssetGameObject(const std::string& prefabname, ObjectCallback actionAfterLoading);
  // The sprite at the address, or nullptr when there is none. Not cached, never released.
  void JustLoadAssetSprite(const std::string& assetName, SpriteCallback actionAfterLoading);

  // Gives a load handle back; an invalid or empty handle is ignored.
  template <class T>
  void Release(const engine::AsyncOperationHandle<T>& assetReference);
  // Listener of the Destroyed event of copies spawned by asset reference.
  void Remove(const std::string& assetReference, NotifyOnDestroy* obj);
  void EnqueueSpawnForAfterInitialization(const engine::AssetReference& assetReference,
                                          engine::Vector3 position);
  void UnloadUnusedAssets();

  // The scene ends: the cached handles go back to the store.
  void OnDestroy() override;

 private:
  TemplateKeeper* Pool();
  // The template-without-copy request of both forms.
  Handle LoadTemplateOnly(const std::string& key, const std::string& prefabname,
                          ObjectCallback actionAfterLoading);
  void SpawnCopy(const std::string& address, Handle templateHandle, bool unloadReferenceOnInstanceDestruction,
                 engine::Vector3 spawnPos, engine::Quaternion spawnRotation,
                 ObjectCallback actionAfterSpawning);
};

template <class T>
void AssetSpawner::Release(const engine::AsyncOperationHandle<T>& assetReference) {
  if (assetReference.IsValid()) engine::Addressables::Release(assetReference);
}
