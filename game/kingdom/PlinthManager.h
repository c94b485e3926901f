#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

class BuildingController;
class GameController;
class PlinthArea;
class PlinthAttachment;
class PlinthCollection;
class PlinthPrefab;
class PlinthType;

// The placement component's registry: the scene's areas, descriptors and attachments, the
// descriptor collection, and the spawn of a confirmed building from the buildings' pool.
class PlinthManager : public engine::Component {
 public:
  static engine::Ref<PlinthManager> Instance;
  // In the order they started; areas and descriptors add themselves at start and leave when destroyed.
  static std::vector<engine::Ref<PlinthPrefab>> AllPrefabsInScene;
  static std::vector<engine::Ref<PlinthArea>> AllAreasInScene;
  static std::vector<engine::Ref<PlinthAttachment>> AllAttachmentsInScene;

  const PlinthCollection* Collection = nullptr;
  // The building object spawned last.
  engine::Ref<engine::GameObject> lastPlacedPrefab;
  engine::Event<> placedPrefabEvent{"placed prefab"};
  // The areas of the objects tagged "PlinthArea", gathered at start and once more 5 s later.
  std::vector<engine::Ref<PlinthArea>> Areas;

  // Takes a copy of the descriptor's template from the buildings' pool at that place; when it is
  // there it is named after the descriptor, becomes lastPlacedPrefab and the building registry
  // hears of it. `parent` is not used; an empty descriptor does nothing.
  void PlacePrefab(PlinthPrefab* prefab, const engine::Vector3& position, const engine::Quaternion& rotation,
                   engine::Transform* parent = nullptr, PlinthAttachment* attachment = nullptr);
  // The first area, in start order, present, active and reaching `position`; nullptr when none does.
  PlinthArea* GetNearestArea(const engine::Vector3& position) const;
  std::vector<PlinthPrefab*> GetAllPrefabs() const;
  PlinthPrefab* GetPrefab(std::string_view name) const;
  PlinthPrefab* GetPrefab(int id) const;
  // Attachments within `distance` of `position` on when of `type`, off otherwise.
  void EnableAllAttachmentsOfType(const PlinthType* type, const engine::Vector3& position, float distance);
  void DisableAllAttachments();
  void EnableAllAttachments();
  void DestroyPrefab(PlinthPrefab* prefab);

  // The building registry, whose pool gives the buildings and which hears of each placement.
  void TakeHub(const GameController& hub);
  engine::Ref<BuildingController> buildingControl;

  void Awake() override;
  void Start() override;

  template <class T>
  static void AddUnique(std::vector<engine::Ref<T>>& list, T* item) {
    std::erase_if(list, [](const engine::Ref<T>& r) { return !r; });
    if (std::find(list.begin(), list.end(), item) == list.end()) list.emplace_back(item);
  }
  template <class T>
  static void RemoveFrom(std::vector<engine::Ref<T>>& list, T* item) {
    std::erase_if(list, [item](const engine::Ref<T>& r) { return !r || r.get() == item; });
  }

 private:
  void GatherTaggedAreas();
  engine::Routine RescanAreas();
};
