#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/assets/PoolingSystem.h"
#include "game/kingdom/BuildingStats.h"
#include "game/kingdom/BuildingType.h"
#include "game/kingdom/KingdomField.h"

// The registry of placed buildings.
// For now it holds the placed buildings and answers the questions about building types and kinds;
// loading, purchase and placement come with the buildings' own code.
class BuildingController : public engine::Component {
 public:
  // Every placed building of the open game, in the order of registration.
  std::vector<engine::Ref<BuildingStats>> bStatsList;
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

  // The type of a kind id (Castle outside 2 to 152), as BuildingKind gives it.
  static BuildingType GetBuildingTypeByNumber(int i);
  // Decorations get no entrance marker on their placement preview.
  static bool IsBuildingDecoration(BuildingType i);
  // Barracks, training field and orc barracks.
  static bool IsCombatTrainingBuilding(const BuildingStats& b);
  // For food, wood, stone, gold and faith: whether the building's rate is above 0. False for every
  // other field, iron included.
  static bool DoesBuildingProduceResource(const BuildingStats& b, KingdomField r);
};
