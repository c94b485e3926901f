#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/assets/PoolingSystem.h"
#include "game/kingdom/BuildingStats.h"
#include "game/kingdom/BuildingType.h"
#include "game/data/tables/Playerbuildings.h"
#include "game/kingdom/KingdomField.h"

class AccessDb;
class CitizenController;
class DataManager;
class GameController;
class KingdomController;
class UIController;
namespace SQL::Tablas {
struct Buildings;
}
namespace engine {
class Transform;
}

// The registry of placed buildings.
// It holds the placed buildings and their rows, writes a building's row back, and answers the questions
// about building types and kinds.
class BuildingController : public engine::Component {
 public:
  // Every placed building of the open game, in the order of registration.
  std::vector<engine::Ref<BuildingStats>> bStatsList;
  // The slot's building rows, as loaded and kept in step with each write.
  std::vector<SQL::Tablas::Playerbuildings> buildingData;
  // Seconds of one production period of every building.
  float resourcesAcumulationInterval = 70.0f;
  // A building is being placed.
  bool BuildingInPlacement = false;
  // Count limit per kind: entry kind - 2.
  std::vector<int> maxBuildings;
  // The pool the placed buildings come from (one entry per building template, by type name).
  engine::Ref<PoolingSystem> BuildingPrefabs;
  // The highest level a building reaches.
  int BuildingsLevelCap = 10;
  // Range of the farm-field bonus, in world units.
  int FieldFarmBonusDistance = 60;
  // The placed fields, whose nearby farms produce one more food each.
  std::vector<engine::Ref<engine::Transform>> vegetableFields;
  // The building the player has selected on the map, if any.
  engine::Ref<BuildingStats> selectedBuilding;

  // Called by the placement manager once the placed copy is there (PlinthManager::lastPlacedPrefab).
  // The registration of the placed building comes with the purchase flow.
  void FinishLoadingBuildingPrefab() {}

  // The limits from the game-data rows in table order: rows from the third on, the row at position k
  // giving kind k's limit.
  void StartMaxBuildingList(const std::vector<SQL::Tablas::Buildings>& rows);
  // The limit of a kind; nothing for a kind the list does not reach.
  std::optional<int> MaxBuildingsOf(int kind) const;

  // Rebuilds every saved building with an Id above 1 through the pool, at its place; the pool may
  // answer at once or later, in any order. "FinishLoadingBuildings" then "CheckBuildingObjectives" are
  // raised once, when each row has spawned or failed (an unknown kind, no template, no game-data row:
  // logged and skipped); at once when there is no such row.
  void LoadBuildings(const std::vector<SQL::Tablas::Playerbuildings>& rows);
  // Fills a building object from its saved row and its kind's game-data row: the rates by the one rate
  // rule, housing and storage as its level-ups left them.
  static void FillFromRow(BuildingStats& stats, const SQL::Tablas::Playerbuildings& row,
                          const SQL::Tablas::Buildings& base);
  // What one level-up adds to a housing or storage figure.
  static int LevelUpGain(int amount) { return amount <= 0 ? 0 : amount < 10 ? 1 : amount / 10; }

  // The first building with that id; for an unknown id the first building of the registry, as the
  // citizens' and the interface's callers expect; nullptr only when the registry is empty.
  BuildingStats* GetBuildingById(int id) const;
  // The building with that id, or nullptr.
  BuildingStats* TryGetBuildingById(int id) const;
  BuildingStats* GetBuildingByKind(int kind) const;
  int GetBuildingCountByKind(int kind) const;
  // Over the buildings that are not decorations, in registry order: the one whose entrance is nearest to
  // `position`, closer than 1000 and farther than `minimum`; of equal distances the earlier. nullptr: none.
  BuildingStats* GetNearestBuilding(const engine::Vector3& position, float minimum) const;

  // The farm-field bonus: a farm gains 1 food per field in range; a field gives 1 to each farm in range.
  void CheckFarmFieldProximityBonuses(BuildingStats& farm);
  void FieldPlaced(BuildingStats& field);
  bool InFarmRange(const engine::Transform& a, const engine::Transform& b) const;

  // Stores a new building's row in the list and in the slot.
  void AddBuildingInfo(const BuildingStats& stats);

  // Level-up price of wood (1), stone (2) or iron (3) at the building's level; 0 for any other code.
  int GetResourceRequiredToLevelUp(int resource, const BuildingStats& stats) const;
  // Raises the selected building one level for its price; its row and the kingdom's are written together.
  void LevelUpBuilding();
  // Training of the selected building's workers in its skill, for gold.
  int GetWorkersTrainingCost();
  void TrainWorkers();

  // A building's row (shelter slots are never stored: citizens register again after a load); it replaces
  // the row of the same Id in buildingData, or is appended when there is none and the list is not empty.
  SQL::Tablas::Playerbuildings PrepareDataBuilding(const BuildingStats& stats);
  // Writes the building's row to the slot (its own statement, at once).
  void UpdateBuildingInfo(const BuildingStats& stats);
  // The production step of a game-data rate times the level.
  static int GetResourceAmountForSpecificResource(int resAmount, int Level) {
    return BuildingLedger::ProductionStep(resAmount) * Level;
  }

  void TakeHub(const GameController& hub);
  void Awake() override;

  // The type of a kind id (Castle outside 2 to 152), as BuildingKind gives it.
  static BuildingType GetBuildingTypeByNumber(int i);
  // Decorations get no entrance marker on their placement preview.
  static bool IsBuildingDecoration(BuildingType i);
  // Barracks, training field and orc barracks.
  static bool IsCombatTrainingBuilding(const BuildingStats& b);
  // For food, wood, stone, gold and faith: whether the building's rate is above 0. False for every
  // other field, iron included.
  static bool DoesBuildingProduceResource(const BuildingStats& b, KingdomField r);

 private:
  void LoadedOne();
  void FinishLoading();
  std::optional<SQL::Tablas::Buildings> BaseRowOf(int kind) const;

  int pendingLoads = 0;
  bool loadFinished = false;
  engine::Ref<DataManager> dM;
  engine::Ref<AccessDb> dBAccess;
  engine::Ref<KingdomController> kingdomControl;
  engine::Ref<UIController> uIC;
  engine::Ref<CitizenController> citizControl;
};
