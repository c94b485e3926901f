/*
 * Loads prefab templates asynchronously, makes copies of them and ties the lifetime of both to
 * reference-counted handles. A spawn loads the template, instantiates a copy when that completes,
 * and either gives the copy a NotifyOnDestroy or files it with the TemplateKeeper pool, then
 * answers the caller's callback. Handles for spawns by address and for templates loaded without a
 * copy share one cache by name, which Remove and OnDestroy empty. Completions can arrive after the
 * spawner is gone, so they hold a Ref to it and test it before touching its members.
 */
#include "game/assets/AssetSpawner.h"

#include <algorithm>

#include "engine/assets/Addressables.h"
#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/assets/NotifyOnDestroy.h"
#include "game/assets/TemplateKeeper.h"

THORNVALE_COMPONENT(AssetSpawner, _assetReferences, instancePool);

using engine::Addressables;
using engine::AsyncOperationStatus;
using engine::GameObject;

namespace {

// A load that reports success but carries no object counts as failed, so callers may use the
// result without a null test.
bool Succeeded(const AssetSpawner::Handle& handle) {
  return handle.Status() == AsyncOperationStatus::Succeeded && handle.Result() != nullptr;
}

}  // namespace

TemplateKeeper* AssetSpawner::Pool() {
  // Looked up on first need and then remembered. A missing keeper is not remembered, so one added
  // later is found, and callers must handle null.
  if (!instancePool) instancePool = GetComponent<TemplateKeeper>();
  return instancePool.get();
}

// ---------------------------------------------------------------------------------------------
// Spawning by address

void AssetSpawner::Spawn(const std::string& assetName, bool unloadReferenceOnInstanceDestruction,
                         engine::Vector3 spawnPos, engine::Quaternion spawnRotation,
                         ObjectCallback actionAfterSpawning) {
  LoadAsset(assetName, unloadReferenceOnInstanceDestruction, spawnPos, spawnRotation,
            std::move(actionAfterSpawning));
}

void AssetSpawner::LoadAsset(const std::string& assetReference, bool unloadReferenceOnInstanceDestruction,
                             engine::Vector3 spawnPos, engine::Quaternion spawnRotation,
                             ObjectCallback actionAfterSpawning) {
  auto cached = _asyncOperationHandles.find(assetReference);
  // An entry whose handle is no longer valid is treated as missing and the asset is loaded again.
  const bool fromCache = cached != _asyncOperationHandles.end() && cached->second.IsValid();
  const Handle handle = fromCache ? cached->second : Addressables::LoadAssetAsync<GameObject>(assetReference);
  engine::Ref<AssetSpawner> self(this);
  handle.Completed([self, assetReference, fromCache, unloadReferenceOnInstanceDestruction, spawnPos,
                    spawnRotation, actionAfterSpawning = std::move(actionAfterSpawning)](Handle loaded) {
    if (!Succeeded(loaded) || !self) {
      // The store has logged a failure; it leaves nothing behind, and the caller hears of it with
      // nothing, so whoever counts on the answer (a loading chain) never waits for ever.
      if (!fromCache) Addressables::Release(loaded);
      // The callback is answered on this path too, with null, so a caller must test what it gets.
      if (actionAfterSpawning) actionAfterSpawning(nullptr);
      return;
    }
    if (!fromCache) {
      auto& handles = self->_asyncOperationHandles;
      auto it = handles.find(assetReference);
      // The cache is looked up again because the entry found before the load may have changed
      // while it was running.
      if (it == handles.end() || !it->second.IsValid()) {
        handles[assetReference] = loaded;
      } else {
        // Two spawns of one address started before the first load completed both loaded it; the
        // first completion filled the cache, so the second load's reference goes back.
        Addressables::Release(loaded);
      }
    }
    self->SpawnCopy(assetReference, loaded, unloadReferenceOnInstanceDestruction, spawnPos, spawnRotation,
                    actionAfterSpawning);
  });
}

void AssetSpawner::SpawnCopy(const std::string& address, Handle templateHandle,
                             bool unloadReferenceOnInstanceDestruction, engine::Vector3 spawnPos,
                             engine::Quaternion spawnRotation, ObjectCallback actionAfterSpawning) {
  // A copy that gives its reference back through NotifyOnDestroy is not tracked by the store, or its
  // one reference would go back twice; a pooled copy is, and gives it back when the scene ends.
  const Handle copyHandle = Addressables::InstantiateAsync(address, spawnPos, spawnRotation, nullptr,
                                                           !unloadReferenceOnInstanceDestruction);
  // The template must already be loaded: the result is used without a test, which LoadAsset
  // ensures by calling this only after Succeeded.
  GameObject* original = templateHandle.Result();
  // Copies the pool makes from it later start inactive.
  if (!unloadReferenceOnInstanceDestruction) original->SetActive(false);
  engine::Ref<AssetSpawner> self(this);
  engine::Ref<GameObject> templateObject(original);
  // The template and the spawner are held as Refs because either may be gone by the time the copy
  // is made.
  copyHandle.Completed([self, templateHandle, templateObject, unloadReferenceOnInstanceDestruction,
                        actionAfterSpawning = std::move(actionAfterSpawning)](Handle made) {
    GameObject* copy = made.Status() == AsyncOperationStatus::Succeeded ? made.Result() : nullptr;
    if (!copy) {
      // No copy: its reference on the template is not the caller's to give back.
      if (unloadReferenceOnInstanceDestruction && made.Status() == AsyncOperationStatus::Succeeded)
        Addressables::Release(templateHandle);
      if (actionAfterSpawning) actionAfterSpawning(nullptr);
      return;
    }
    if (unloadReferenceOnInstanceDestruction) {
      auto* notify = copy->AddComponent<NotifyOnDestroy>();
      // The copy carries the template's handle from before it is switched on and before the caller
      // sees it, so the handle is in place whatever the caller does with the copy.
      notify->asyncAdressable = templateHandle;
      // An earlier pooled spawn may have switched the shared template off, so the copy is
      // activated explicitly instead of relying on the template's state.
      copy->SetActive(true);
      if (actionAfterSpawning) actionAfterSpawning(copy);
      return;
    }
    // Without a spawner, pool or template the copy is still activated and handed over; it is
    // merely not pooled, and the error is logged.
    TemplateKeeper* pool = self ? self->Pool() : nullptr;
    if (pool && templateObject) {
      pool->AddPoolingItem(templateObject.get(), copy);
    } else {
      engine::Log::Error("AssetSpawner: no pool takes the copy of '{}'", copy->name());
    }
    copy->SetActive(true);
    if (actionAfterSpawning) actionAfterSpawning(copy);
  });
}

// ---------------------------------------------------------------------------------------------
// Spawning by asset reference

void AssetSpawner::LoadAsset(const engine::AssetReference& assetReference,
                             bool unloadReferenceOnInstanceDestruction, engine::Vector3 spawnPos,
                             engine::Quaternion spawnRotation, ObjectCallback actionAfterSpawning) {
  // No cache: each spawn by reference loads it again.
  const Handle handle = Addressables::LoadAssetAsync<GameObject>(assetReference);
  // This Ref is captured by both completions below, the load's and the copy's, since the spawner
  // may go away between them.
  engine::Ref<AssetSpawner> self(this);
  handle.Completed([self, assetReference, unloadReferenceOnInstanceDestruction, spawnPos, spawnRotation,
                    actionAfterSpawning = std::move(actionAfterSpawning)](Handle loaded) {
    GameObject* original = Succeeded(loaded) ? loaded.Result() : nullptr;
    if (!original || !self) {
      // Nobody will use this load once it has failed or its spawner is gone, so its reference is
      // given back before the caller is answered.
      Addressables::Release(loaded);
      if (actionAfterSpawning) actionAfterSpawning(nullptr);
      return;
    }
    if (unloadReferenceOnInstanceDestruction) {
      const Handle copyHandle = Addressables::InstantiateAsync(assetReference, spawnPos, spawnRotation);
      // The name is copied now because the template itself is not captured by the second
      // completion.
      const std::string templateName = original->name();
      copyHandle.Completed([self, templateName, actionAfterSpawning](Handle made) {
        GameObject* copy = made.Result();
        // The spawner is tested again: it was there when the load completed, but the copy is
        // finished later.
        if (!copy || !self) {
          if (actionAfterSpawning) actionAfterSpawning(nullptr);
          return;
        }
        // Remove finds copies under the name the destroy event passes, so this key and the name
        // given to SetAssetReference below must be the same string.
        self->_spawnedPrefabs[templateName].push_back(copy);
        copy->SetActive(true);
        auto* notify = copy->AddComponent<NotifyOnDestroy>();
        engine::Ref<AssetSpawner> spawner = self;
        // The subscription holds a Ref and not a bare pointer, because a copy may outlive the
        // spawner; in that case there is no list left to update.
        notify->Destroyed.Subscribe([spawner](std::string name, NotifyOnDestroy* destroyed) {
          if (spawner) spawner->Remove(name, destroyed);
        });
        notify->SetAssetReference(templateName);
        if (actionAfterSpawning) actionAfterSpawning(copy);
      });
    } else {
      TemplateKeeper* pool = self->Pool();
      // Unlike a spawn by address, this path needs the pool before it makes the copy, since the
      // copy's parent comes from it. Without one no copy is made and the caller gets null.
      if (!pool) {
        engine::Log::Error("AssetSpawner: no pool takes a copy of '{}'", original->name());
        if (actionAfterSpawning) actionAfterSpawning(nullptr);
      } else {
        const Handle copyHandle =
            Addressables::InstantiateAsync(assetReference, spawnPos, spawnRotation, pool->CopiesParent());
        // Waits for the copy instead of subscribing, so it is pooled and the caller answered
        // before this completion ends.
        GameObject* copy = copyHandle.WaitForCompletion();
        // A failed copy is kept out of the pool, yet the callback below still runs with null.
        if (copy) {
          copy->SetActive(true);
          pool->AddPoolingItem(original, copy);
        }
        if (actionAfterSpawning) actionAfterSpawning(copy);
      }
    }
    // Switched off last, after the branches above have asked for their copy, so that later copies
    // of this template start inactive.
    original->SetActive(false);
  });
}

// ---------------------------------------------------------------------------------------------
// Templates without a copy, sprites

AssetSpawner::Handle AssetSpawner::JustLoadAssetGameObject(int t, const std::string& prefabname,
                                                           ObjectCallback actionAfterLoading) {
  // The negative test comes first because the cast would turn -1 into a huge index. With three
  // references, 0 to 2 are accepted and 3 throws.
  if (t < 0 || static_cast<std::size_t>(t) >= _assetReferences.size())
    throw std::out_of_range("AssetSpawner: no asset reference at index " + std::to_string(t) +
                            " (the list holds " + std::to_string(_assetReferences.size()) + ")");
  // The reference's key is what gets loaded, while prefabname is the name the cache and the pool
  // are searched by.
  return LoadTemplateOnly(_assetReferences[static_cast<std::size_t>(t)].RuntimeKey(), prefabname,
                          std::move(actionAfterLoading));
}

AssetSpawner::Handle AssetSpawner::JustLoadAssetGameObject(const std::string& prefabname,
                                                           ObjectCallback actionAfterLoading) {
  // Here the name serves as the address as well.
  return LoadTemplateOnly(prefabname, prefabname, std::move(actionAfterLoading));
}

AssetSpawner::Handle AssetSpawner::LoadTemplateOnly(const std::string& key, const std::string& prefabname,
                                                    ObjectCallback actionAfterLoading) {
  // There are three ways to an answer, tried in order: a template the pool already keeps, a load
  // of that name already in the cache, and a new load.
  auto cached = _asyncOperationHandles.find(prefabname);
  const Handle cachedHandle = cached != _asyncOperationHandles.end() ? cached->second : Handle();
  if (TemplateKeeper* pool = Pool()) {
    if (GameObject* kept = pool->KeptTemplate(prefabname)) {
      // The caller is answered before this method returns. The returned handle is an empty one if
      // the pool got the template without a cache entry here, so the callback's object is the one
      // to rely on.
      if (actionAfterLoading) actionAfterLoading(kept);
      return cachedHandle;
    }
  }
  if (cachedHandle.IsValid()) {
    // Asked again while the first load of the name is under way: this caller is answered when it
    // completes, after the first one has put the template into the pool.
    cachedHandle.Completed([actionAfterLoading](Handle loaded) {
      if (actionAfterLoading) actionAfterLoading(Succeeded(loaded) ? loaded.Result() : nullptr);
    });
    return cachedHandle;
  }
  const Handle handle = Addressables::LoadAssetAsync<GameObject>(key);
  // Stored before the completion is attached, so that a second request finds this load and a
  // failure finds the entry to remove.
  _asyncOperationHandles[prefabname] = handle;
  engine::Ref<AssetSpawner> self(this);
  handle.Completed([self, prefabname, actionAfterLoading = std::move(actionAfterLoading)](Handle loaded) {
    if (!Succeeded(loaded)) {
      // A failed load leaves no cache entry and no pool entry; the caller is answered with nothing.
      if (self) {
        auto it = self->_asyncOperationHandles.find(prefabname);
        // The name may have been given a newer load in the meantime, so the entry is erased only
        // if it still holds this very handle.
        if (it != self->_asyncOperationHandles.end() && it->second == loaded)
          self->_asyncOperationHandles.erase(it);
      }
      Addressables::Release(loaded);
      if (actionAfterLoading) actionAfterLoading(nullptr);
      return;
    }
    // The template enters the pool before the caller is told, so a callback that spawns from the
    // pool finds it there. If the spawner is gone this step is skipped, but the caller still
    // receives the template.
    if (self)
      if (TemplateKeeper* pool = self->Pool()) pool->AddPoolingItemWithoutInstance(loaded.Result());
    if (actionAfterLoading) actionAfterLoading(loaded.Result());
  });
  return handle;
}

void AssetSpawner::JustLoadAssetSprite(const std::string& assetName, SpriteCallback actionAfterLoading) {
  const auto handle = Addressables::LoadAssetAsync<engine::Sprite>(assetName);
  // Nothing of the spawner is used in this completion, so it holds no Ref and answers even when
  // the spawner has been destroyed. Failure is answered with null.
  handle.Completed([actionAfterLoading =
                        std::move(actionAfterLoading)](engine::AsyncOperationHandle<engine::Sprite> loaded) {
    if (actionAfterLoading)
      actionAfterLoading(loaded.Status() == AsyncOperationStatus::Succeeded ? loaded.Result() : nullptr);
  });
}

// ---------------------------------------------------------------------------------------------
// Giving back

void AssetSpawner::Remove(const std::string& assetReference, NotifyOnDestroy* obj) {
  if (!obj) return;
  GameObject* object = obj->gameObject();
  // The instance is given back first, so this happens even for a name with no list of copies.
  Addressables::ReleaseInstance(object);
  auto list = _spawnedPrefabs.find(assetReference);
  if (list == _spawnedPrefabs.end()) return;
  auto& copies = list->second;
  // Dead Refs are swept out along with the given object; otherwise a copy that vanished
  // unannounced would keep the list from ever becoming empty.
  copies.erase(
      std::remove_if(copies.begin(), copies.end(),
                     [object](const engine::Ref<GameObject>& copy) { return copy.get() == object || !copy; }),
      copies.end());
  // The template's cached handle is kept until its last copy goes. With two copies, the first call
  // stops here and the second goes on to release the handle.
  if (!copies.empty()) return;
  if (auto cached = _asyncOperationHandles.find(assetReference); cached != _asyncOperationHandles.end()) {
    // Released before the erase, which destroys the stored handle.
    Release(cached->second);
    _asyncOperationHandles.erase(cached);
  }
}

void AssetSpawner::EnqueueSpawnForAfterInitialization(const engine::AssetReference& assetReference,
                                                      engine::Vector3 position) {
  // Positions for one reference gather in a single list, in the order they were asked for; the
  // first request creates it.
  _queuedSpawnedRequests[assetReference].push_back(position);
}

void AssetSpawner::UnloadUnusedAssets() { engine::Resources::UnloadUnusedAssets(); }

void AssetSpawner::OnDestroy() {
  // Gives back the cache's own references. Clearing the map afterwards leaves no entry that could
  // be released a second time.
  for (auto& [name, handle] : _asyncOperationHandles) Release(handle);
  _asyncOperationHandles.clear();
}
