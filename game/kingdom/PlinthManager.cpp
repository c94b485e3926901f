/*
 * Keeps the scene's lists of areas, descriptors and attachments, looks descriptors up in the
 * collection and spawns confirmed buildings. PlacePrefab asks the building pool for a copy and
 * finishes in a callback, which prepares the copy, raises the events and then tells the building
 * registry. Awake has to find the hub first, since the pool is reached through buildingControl.
 * The placement machine uses the area lookup to judge a spot and the attachment switches when its
 * mode changes.
 */
#include "game/kingdom/PlinthManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/WaitForSeconds.h"
#include "game/assets/PoolingSystem.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/PlinthArea.h"
#include "game/kingdom/PlinthAssetShelf.h"
#include "game/kingdom/PlinthAttachment.h"
#include "game/kingdom/PlinthCollection.h"
#include "game/kingdom/PlinthEvents.h"
#include "game/kingdom/PlinthPrefab.h"

THORNVALE_COMPONENT(PlinthManager, Collection);

engine::Ref<PlinthManager> PlinthManager::Instance;
// These lists are shared by all managers. Empty references are swept out only when an item is
// added or removed, so readers must test each entry.
std::vector<engine::Ref<PlinthPrefab>> PlinthManager::AllPrefabsInScene;
std::vector<engine::Ref<PlinthArea>> PlinthManager::AllAreasInScene;
std::vector<engine::Ref<PlinthAttachment>> PlinthManager::AllAttachmentsInScene;

void PlinthManager::TakeHub(const GameController& hub) { buildingControl = hub.buildingControl; }

void PlinthManager::Awake() {
  Instance = this;
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
  // Two names on one id would make the lookup by id ambiguous, so the whole collection is dropped
  // and lookups then return null.
  if (Collection && Collection->IsCorrupted()) {
    Collection = nullptr;
    engine::Log::Warning("The collection could not be loaded.");
  }
}

void PlinthManager::Start() {
  GatherTaggedAreas();
  StartCoroutine(RescanAreas());
}

void PlinthManager::GatherTaggedAreas() {
  for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag("PlinthArea"))
    if (PlinthArea* area = object->GetComponent<PlinthArea>()) AddUnique(Areas, area);
}

engine::Routine PlinthManager::RescanAreas() {
  co_await engine::WaitForSeconds{5.0};
  // Starting from an empty list also drops areas that have been destroyed or lost the tag since
  // the first scan.
  Areas.clear();
  GatherTaggedAreas();
}

void PlinthManager::PlacePrefab(PlinthPrefab* prefab, const engine::Vector3& position,
                                const engine::Quaternion& rotation, engine::Transform*, PlinthAttachment* attachment) {
  if (!prefab) return;
  PoolingSystem* pool = buildingControl ? buildingControl->BuildingPrefabs.get() : nullptr;
  if (!pool) {
    engine::Log::Error("Placing \"{}\" failed: the building registry has no building pool", prefab->Name);
    return;
  }
  // The callback may run after any of these objects is gone, so it holds references it can test
  // instead of plain pointers.
  engine::Ref<PlinthManager> self(this);
  engine::Ref<PlinthPrefab> descriptor(prefab);
  engine::Ref<PlinthAttachment> onAttachment(attachment);
  // The registry's placement this spawn belongs to: the copy may come after that placement ended.
  const int token = buildingControl->placementToken;
  // The pool is asked by the template object's name; the copy is later renamed to the descriptor's
  // Name.
  pool->InstantiateAPS(prefab->gameObject()->name(), position, rotation,
                       [self, descriptor, onAttachment, token, rotation](engine::GameObject* placed) {
                         if (!placed && descriptor)
                           engine::Log::Error("Placing \"{}\" failed: the building did not spawn", descriptor->Name);
                         if (!self || !descriptor || !placed) return;
                         // The pool leaves a turn it takes for none alone (a tenth of a degree is
                         // not none): the copy stands exactly as the preview did.
                         placed->transform()->SetRotation(rotation);
                         self->lastPlacedPrefab = placed;
                         placed->SetName(descriptor->Name);
                         // This lists the chosen descriptor, not the copy's own, and it stays a
                         // single entry however many copies are placed.
                         AddUnique(AllPrefabsInScene, descriptor.get());
                         if (onAttachment) PlinthEvents::BuildPrefabPlacedOnAttachment(descriptor, onAttachment);
                         // Subscribers are called once the copy is turned, named and stored, so
                         // they can rely on lastPlacedPrefab.
                         PlinthEvents::BuildPrefabPlaced(descriptor, placed->GetComponent<PlinthPrefab>());
                         self->placedPrefabEvent.Invoke();
                         if (self->buildingControl) self->buildingControl->FinishLoadingBuildingPrefab(token);
                       });
}

// Searches AllAreasInScene, not Areas. With two areas of radius 5 at distances 4 and 1, the one
// that started earlier is returned, even if it is the farther.
PlinthArea* PlinthManager::GetNearestArea(const engine::Vector3& position) const {
  for (const engine::Ref<PlinthArea>& ref : AllAreasInScene) {
    PlinthArea* area = ref.get();
    if (!area || !area->gameObject()->activeInHierarchy()) continue;
    if (area->Reaches(position)) return area;
  }
  return nullptr;
}

std::vector<PlinthPrefab*> PlinthManager::GetAllPrefabs() const {
  std::vector<PlinthPrefab*> all;
  // Empty entries are passed on as null here, while the lookups by name and id skip them.
  if (Collection)
    for (const auto& p : Collection->Prefabs) all.push_back(p.get());
  return all;
}

PlinthPrefab* PlinthManager::GetPrefab(std::string_view name) const {
  if (Collection)
    for (const auto& p : Collection->Prefabs)
      if (p && p->Name == name) return p.get();
  return nullptr;
}

PlinthPrefab* PlinthManager::GetPrefab(int id) const {
  if (Collection)
    for (const auto& p : Collection->Prefabs)
      if (p && p->Id == id) return p.get();
  return nullptr;
}

void PlinthManager::EnableAllAttachmentsOfType(const PlinthType* type, const engine::Vector3& position,
                                               float distance) {
  // Attachments beyond the distance keep their state. A null type turns on just those that have no
  // type.
  for (const auto& ref : AllAttachmentsInScene)
    if (PlinthAttachment* a = ref.get())
      if (engine::Vector3::Distance(a->transform()->position(), position) <= distance)
        a->gameObject()->SetActive(a->Type == type);
}

void PlinthManager::DisableAllAttachments() {
  for (const auto& ref : AllAttachmentsInScene)
    if (ref) ref->gameObject()->SetActive(false);
}

void PlinthManager::EnableAllAttachments() {
  // Inactive attachments stay in the list until they are destroyed, which is why they can be
  // switched on again from here.
  for (const auto& ref : AllAttachmentsInScene)
    if (ref) ref->gameObject()->SetActive(true);
}

void PlinthManager::DestroyPrefab(PlinthPrefab* prefab) {
  if (!prefab) return;
  // Raised before the destruction is requested, so subscribers still receive a usable descriptor.
  PlinthEvents::BuildPrefabDestroyed(prefab);
  engine::Object::Destroy(prefab->gameObject());
}
