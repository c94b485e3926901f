#include "game/kingdom/BuildingController.h"

#include "engine/core/ComponentRegistry.h"
#include "game/kingdom/BuildingKind.h"

BuildingType BuildingController::GetBuildingTypeByNumber(int i) { return BuildingKind::GetBuildingType(i); }

bool BuildingController::IsBuildingDecoration(BuildingType i) {
  const auto v = static_cast<int>(i);
  return (v >= 10 && v <= 13) || v == 18 || (v >= 30 && v <= 81) || (v >= 104 && v <= 111) ||
         (v >= 114 && v <= 127) || (v >= 132 && v <= 136) || (v >= 141 && v <= 147);
}

bool BuildingController::IsCombatTrainingBuilding(const BuildingStats& b) {
  return BuildingKind::IsCombatTraining(b.buldingKind);
}

bool BuildingController::DoesBuildingProduceResource(const BuildingStats& b, KingdomField r) {
  switch (r) {
    case KingdomField::Food:
      return b.food > 0;
    case KingdomField::Wood:
      return b.wood > 0;
    case KingdomField::Stone:
      return b.stone > 0;
    case KingdomField::Gold:
      return b.gold > 0;
    case KingdomField::Faith:
      return b.faith > 0;
    default:
      return false;
  }
}

THORNVALE_COMPONENT(BuildingController, resourcesAcumulationInterval, BuildingPrefabs);
