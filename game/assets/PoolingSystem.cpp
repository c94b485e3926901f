/*
 * Hands out reusable copies of templates, keeping three lists in step by index: the entries, their
 * copies and the flags for entries added at run time. The InstantiateAPS forms ask GetPooledItem
 * for an inactive copy, place it if asked, switch it on and run the callback. Without a copy they
 * return nullptr and pass the request to the spawner, if one is set. The two Add methods append to
 * all three lists together.
 */
#include "game/assets/PoolingSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "game/assets/AssetSpawner.h"

THORNVALE_COMPONENT(PoolingSystem, assetSpawner, SpawnedItemsGoToPool, poolingItems, defaultPoolAmount,
                    poolExpand, copiesKeepName);

using engine::GameObject;

engine::Ref<PoolingSystem> PoolingSystem::Instance;

void PoolingSystem::Awake() { Instance = this; }

GameObject* PoolingSystem::KeptTemplate(std::string_view itemType) const {
  const PoolingItems* entry = FindPoolingItem(itemType);
  return entry ? entry->prefab.get() : nullptr;
}

engine::Transform* PoolingSystem::CopiesParent() { return transform(); }

void PoolingSystem::Start() {
  EnsureLists();
  for (std::size_t i = 0; i < poolingItems.size(); ++i) {
    // Entries can be added before Start runs; they bring their own copy or are meant to start with
    // none, so they get no prefill.
    if (addedAtRunTime_[i]) continue;
    const PoolingItems& entry = poolingItems[i];
    auto& copies = pooledItems[i];
    if (!entry.prefab) continue;
    // An amount below 1 selects the default: with defaultPoolAmount at 10, an amount of 0 makes
    // ten copies and an amount of 1 makes one.
    const int count = entry.amount >= 1 ? entry.amount : defaultPoolAmount;
    for (int made = 0; made < count; ++made) MakeCopy(entry, copies);
  }
}

// Must run before pooledItems is indexed by entry, because scene entries fill poolingItems alone.
// It only grows the lists, so repeated calls are harmless, but growing can move the inner vectors
// and invalidate references to them.
void PoolingSystem::EnsureLists() {
  if (pooledItems.size() < poolingItems.size()) pooledItems.resize(poolingItems.size());
  if (addedAtRunTime_.size() < poolingItems.size()) addedAtRunTime_.resize(poolingItems.size(), false);
}

GameObject* PoolingSystem::MakeCopy(const PoolingItems& entry, std::vector<engine::Ref<GameObject>>& copies) {
  GameObject* copy = engine::Instantiate(entry.prefab.get(), transform());
  if (copiesKeepName) copy->SetName(entry.prefab->name());
  // A copy is recorded switched off, which is what makes it free; whoever hands it out switches it
  // on.
  copy->SetActive(false);
  copies.emplace_back(copy);
  return copy;
}

// ---------------------------------------------------------------------------------------------
// Lookup and requests

std::ptrdiff_t PoolingSystem::FindEntry(std::string_view itemType) const {
  for (std::size_t i = 0; i < poolingItems.size(); ++i) {
    const GameObject* prefab = poolingItems[i].prefab.get();
    if (prefab && prefab->name() == itemType) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

const PoolingSystem::PoolingItems* PoolingSystem::FindPoolingItem(std::string_view itemType) const {
  const std::ptrdiff_t index = FindEntry(itemType);
  // This points into the vector, so adding an entry can leave it dangling; don't keep it across a
  // request or an Add call.
  return index < 0 ? nullptr : &poolingItems[static_cast<std::size_t>(index)];
}

// The copy found is not reserved: until the caller switches it on, a second call can return the
// same one.
GameObject* PoolingSystem::GetPooledItem(std::string_view itemType) {
  const std::ptrdiff_t index = FindEntry(itemType);
  if (index < 0) return nullptr;
  EnsureLists();
  // Free means not active in the hierarchy: a copy whose parent was switched off counts as free. Loads
  // of one template asked for before the first arrived each add an entry of their own: their copies
  // are as free as the first entry's.
  for (std::size_t entry = static_cast<std::size_t>(index); entry < poolingItems.size(); ++entry) {
    const GameObject* prefab = poolingItems[entry].prefab.get();
    // With entries Arrow, Orc, Arrow, a request for Arrow starts at 0, skips 1 and searches 2; if
    // both Arrow lists are in use, the new copy goes to list 0.
    if (entry != static_cast<std::size_t>(index) && !(prefab && prefab->name() == itemType)) continue;
    for (const auto& copy : pooledItems[entry])
      if (GameObject* object = copy.get(); object && !object->activeInHierarchy()) return object;
  }
  auto& copies = pooledItems[static_cast<std::size_t>(index)];
  if (!poolExpand) return nullptr;
  // The entry's amount stays as it was: it only says how many to make at start.
  return MakeCopy(poolingItems[static_cast<std::size_t>(index)], copies);
}

GameObject* PoolingSystem::InstantiateAPS(std::string_view itemType, Callback actionAfterSpawning) {
  GameObject* copy = GetPooledItem(itemType);
  // An unknown name and a full pool that may not grow both end here, so the spawner is asked in
  // either case.
  if (!copy)
    return FromSpawner(itemType, engine::Vector3::zero(), engine::Quaternion::identity(),
                       std::move(actionAfterSpawning));
  copy->SetActive(true);
  if (actionAfterSpawning) actionAfterSpawning(copy);
  return copy;
}

GameObject* PoolingSystem::InstantiateAPS(std::string_view itemType, const engine::Vector3& itemPosition,
                                          const engine::Quaternion& itemRotation,
                                          Callback actionAfterSpawning) {
  GameObject* copy = GetPooledItem(itemType);
  if (!copy) return FromSpawner(itemType, itemPosition, itemRotation, std::move(actionAfterSpawning));
  // Placed while still inactive, so code that runs on activation already sees the new position.
  copy->transform()->SetPosition(itemPosition);
  // With an identity rotation the copy keeps the one it had: a copy turned by 90 degrees in its
  // last use comes back still turned.
  if (itemRotation != engine::Quaternion::identity()) copy->transform()->SetRotation(itemRotation);
  copy->SetActive(true);
  if (actionAfterSpawning) actionAfterSpawning(copy);
  return copy;
}

GameObject* PoolingSystem::InstantiateAPS(std::string_view itemType, const engine::Vector3& itemPosition,
                                          const engine::Quaternion& itemRotation, engine::Transform* myParent,
                                          Callback actionAfterSpawning) {
  GameObject* copy = GetPooledItem(itemType);
  // The spawner's copy is made without the parent.
  if (!copy) return FromSpawner(itemType, itemPosition, itemRotation, std::move(actionAfterSpawning));
  copy->transform()->SetPosition(itemPosition);
  if (itemRotation != engine::Quaternion::identity()) copy->transform()->SetRotation(itemRotation);
  // The position is set first because the reparenting preserves it. The copy stays under this
  // parent after being switched off, as DestroyAPS does not move it back.
  copy->transform()->SetParent(myParent, true);
  copy->SetActive(true);
  if (actionAfterSpawning) actionAfterSpawning(copy);
  return copy;
}

// The flag is inverted on the way: SpawnedItemsGoToPool true asks the spawner not to unload with
// the copy. The result is nullptr even when a load was started, so callers need the callback to
// receive the object.
GameObject* PoolingSystem::FromSpawner(std::string_view itemType, const engine::Vector3& position,
                                       const engine::Quaternion& rotation, Callback actionAfterSpawning) {
  // No spawner: nothing comes, and nobody is called.
  if (assetSpawner)
    assetSpawner->Spawn(std::string(itemType), !SpawnedItemsGoToPool, position, rotation,
                        std::move(actionAfterSpawning));
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Entries added at run time

void PoolingSystem::AddPoolingItem(GameObject* poolingItem, GameObject* pooledItem) {
  // The lists must match in length before the appends. With three scene entries and no copy lists
  // yet, the new copy would otherwise land in list 0 instead of list 3.
  EnsureLists();
  newPoolinItem = PoolingItems{poolingItem, 1};
  poolingItems.push_back(newPoolinItem);
  pooledItems.push_back({engine::Ref<GameObject>(pooledItem)});
  addedAtRunTime_.push_back(true);
}

void PoolingSystem::AddPoolingItemWithoutInstance(GameObject* poolingItem) {
  EnsureLists();
  newPoolinItem = PoolingItems{poolingItem, 0};
  poolingItems.push_back(newPoolinItem);
  // The empty list means the first request has to make a copy, which needs poolExpand.
  pooledItems.emplace_back();
  addedAtRunTime_.push_back(true);
}

// ---------------------------------------------------------------------------------------------
// Helpers on a copy

void PoolingSystem::DestroyAPS(GameObject* myObject) {
  if (myObject) myObject->SetActive(false);
}

// A null object or one without the component is passed over, so the result of a failed request can
// be handed in directly.
void PoolingSystem::PlayEffect(GameObject* particleEffect, int particlesAmount) {
  if (!particleEffect) return;
  if (auto* system = particleEffect->GetComponent<engine::ParticleSystem>()) system->Emit(particlesAmount);
}

void PoolingSystem::PlaySound(GameObject* soundSource) {
  if (!soundSource) return;
  if (auto* source = soundSource->GetComponent<engine::AudioSource>()) source->PlayOneShot(source->clip);
}
