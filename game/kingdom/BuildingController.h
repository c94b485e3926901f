#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/assets/PoolingSystem.h"
#include "game/kingdom/BuildingStats.h"
#include "game/kingdom/BuildingType.h"
#include "game/data/tables/Playerbuildings.h"
#include "game/kingdom/KingdomField.h"

class DataManager;
class GameController;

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
  // The pool the placed buildings come from (one entry per building template).
  engine::Ref<PoolingSystem> BuildingPrefabs;
  // The building the player has selected on the map, if any.
  engine::Ref<BuildingStats> selectedBuilding;

  // Called by the placement manager once the placed copy is there (PlinthManager::lastPlacedPrefab).
  // The registration of the placed building comes with the buildings' own code.
  void FinishLoadingBuildingPrefab() {}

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
  engine::Ref<DataManager> dM;
};
