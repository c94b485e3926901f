#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/assets/TemplateKeeper.h"

class AssetSpawner;

// An object pool owned by its user (the citizens, the enemies, the particles, the buildings, the
// gathering buttons...): one entry per object template and the copies made of it. A request hands
// out the first copy not in use, grows the entry by one when all are, and asks the asset spawner to
// load a template the pool has no entry for. A copy goes back by being switched inactive; nothing is
// ever destroyed. Entry order and copy order are read by other components, so they stay as made.
class PoolingSystem : public TemplateKeeper {
 public:
  using Callback = std::function<void(engine::GameObject*)>;

  // One entry: the template, and how many copies to make at start.
  struct PoolingItems {
    engine::Ref<engine::GameObject> prefab;
    int amount = 0;
    BOOST_DESCRIBE_CLASS(PoolingItems, (), (prefab, amount), (), ())
  };

  // The pool that woke last.
  static engine::Ref<PoolingSystem> Instance;

  engine::Ref<AssetSpawner> assetSpawner;
  bool SpawnedItemsGoToPool = true;
  std::vector<PoolingItems> poolingItems;
  // The copies of each entry: list i belongs to entry i.
  std::vector<std::vector<engine::Ref<engine::GameObject>>> pooledItems;
  int defaultPoolAmount = 10;
  bool poolExpand = true;
  // Copies take their template's name as it is (found by that name), not the name and "(Clone)".
  bool copiesKeepName = false;
  PoolingItems newPoolinItem;

  void Awake() override;
  void Start() override;

  // A free copy of `itemType` switched on (callback, then returned), or nothing: then the spawner
  // loads it and the copy reaches the caller only through the callback.
  engine::GameObject* InstantiateAPS(std::string_view itemType, Callback actionAfterSpawning = {});
  // Also sets the position, and the rotation unless it is the identity.
  engine::GameObject* InstantiateAPS(std::string_view itemType, const engine::Vector3& itemPosition,
                                     const engine::Quaternion& itemRotation,
                                     Callback actionAfterSpawning = {});
  // Also moves the copy under `myParent`, keeping the world position just set.
  engine::GameObject* InstantiateAPS(std::string_view itemType, const engine::Vector3& itemPosition,
                                     const engine::Quaternion& itemRotation, engine::Transform* myParent,
                                     Callback actionAfterSpawning = {});

  // The first copy not active in the hierarchy among the entries of that name, in entry order; one
  // more copy in the first of them when all are in use and growth is on; otherwise nothing.
  engine::GameObject* GetPooledItem(std::string_view itemType);
  // The first entry whose template is named `itemType`, or nullptr.
  const PoolingItems* FindPoolingItem(std::string_view itemType) const;

  void AddPoolingItem(engine::GameObject* poolingItem, engine::GameObject* pooledItem) override;
  void AddPoolingItemWithoutInstance(engine::GameObject* poolingItem) override;
  // What the spawner asks of its pool: a kept template by name, and where copies are made.
  engine::GameObject* KeptTemplate(std::string_view itemType) const override;
  engine::Transform* CopiesParent() override;
  AssetSpawner* GetAssetSpawner() const { return assetSpawner.get(); }

  // Returns a copy to its pool.
  static void DestroyAPS(engine::GameObject* myObject);
  // Emits `particlesAmount` particles at once from the object's particle system, if it has one.
  static void PlayEffect(engine::GameObject* particleEffect, int particlesAmount);
  // Plays the object's audio source's own clip once over whatever it is playing, if it has one.
  static void PlaySound(engine::GameObject* soundSource);

 private:
  std::ptrdiff_t FindEntry(std::string_view itemType) const;
  engine::GameObject* MakeCopy(const PoolingItems& entry,
                               std::vector<engine::Ref<engine::GameObject>>& copies);
  // Gives every entry its copy list.
  void EnsureLists();
  engine::GameObject* FromSpawner(std::string_view itemType, const engine::Vector3& position,
                                  const engine::Quaternion& rotation, Callback actionAfterSpawning);

  // Entries the spawner added; the others are the scene's own, prefilled at start.
  std::vector<bool> addedAtRunTime_;
};
