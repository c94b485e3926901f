#include "game/kingdom/BuildingController.h"

#include "engine/core/ComponentRegistry.h"
#include "game/data/DataManager.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/BuildingKind.h"

void BuildingController::Awake() {
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
}

void BuildingController::TakeHub(const GameController& hub) { dM = hub.dM; }

SQL::Tablas::Playerbuildings BuildingController::PrepareDataBuilding(const BuildingStats& stats) {
  SQL::Tablas::Playerbuildings row;
  row.Id = stats.id;
  row.Rotation = stats.rotation;
  row.Xposition = stats.xPosition;
  row.Zposition = stats.zPosition;
  int* const workerColumns[] = {&row.Worker1, &row.Worker2, &row.Worker3, &row.Worker4, &row.Worker5,
                                &row.Worker6, &row.Worker7, &row.Worker8, &row.Worker9, &row.Worker10};
  for (int s = 0; s < BuildingLedger::kSlots; ++s) *workerColumns[s] = stats.ledger.workers[s];
  row.Buildingkind = stats.buldingKind;
  row.UnderConstruction = stats.underConstruction;
  row.BuildTimeLeft = stats.buildTimeLeft;
  row.Level = stats.ledger.level;
  bool replaced = false;
  for (auto& kept : buildingData) {
    if (kept.Id != row.Id) continue;
    kept = row;
    replaced = true;
    break;
  }
  if (!replaced && !buildingData.empty()) buildingData.push_back(row);
  return row;
}

void BuildingController::UpdateBuildingInfo(const BuildingStats& stats) {
  const SQL::Tablas::Playerbuildings row = PrepareDataBuilding(stats);
  for (auto& kept : buildingData)
    if (kept.Id == row.Id) kept = row;
  if (dM) dM->UpdateRecord(row);
}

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
      return b.ledger.food > 0;
    case KingdomField::Wood:
      return b.ledger.wood > 0;
    case KingdomField::Stone:
      return b.ledger.stone > 0;
    case KingdomField::Gold:
      return b.ledger.gold > 0;
    case KingdomField::Faith:
      return b.ledger.faith > 0;
    default:
      return false;
  }
}

THORNVALE_COMPONENT(BuildingController, resourcesAcumulationInterval, BuildingPrefabs);
