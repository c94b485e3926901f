#include "game/kingdom/BuildingController.h"

#include "engine/core/ComponentRegistry.h"
#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/data/DatabaseConnection.h"
#include "engine/data/Transaction.h"
#include "game/assets/PoolingSystem.h"
#include "game/citizens/CitizenController.h"
#include "game/data/AccessDb.h"
#include "game/data/DataManager.h"
#include "game/data/GameDataReader.h"
#include "game/data/tables/Buildings.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameController.h"
#include "game/interface/UIController.h"
#include "game/kingdom/BuildingKind.h"
#include "game/kingdom/KingdomController.h"
#include "game/localisation/TextManager.h"

namespace {

// The one rate rule, base + step x level, at load and at level-up.
void RatesAtLevel(BuildingLedger& l, const SQL::Tablas::Buildings& base) {
  l.food = BuildingLedger::RateAt(base.Food, l.level);
  l.wood = BuildingLedger::RateAt(base.Wood, l.level);
  l.stone = BuildingLedger::RateAt(base.Stone, l.level);
  l.iron = BuildingLedger::RateAt(base.Iron, l.level);
  l.gold = BuildingLedger::RateAt(base.Gold, l.level);
  l.faith = BuildingLedger::RateAt(base.Faith, l.level);
}

}  // namespace

void BuildingController::Awake() {
  if (const GameController* hub = GameController::OfScene()) TakeHub(*hub);
}

void BuildingController::TakeHub(const GameController& hub) {
  dM = hub.dM;
  dBAccess = hub.dBAccess;
  kingdomControl = hub.kingdomControl;
  uIC = hub.uIC;
  citizControl = hub.citizControl;
}

void BuildingController::StartMaxBuildingList(const std::vector<SQL::Tablas::Buildings>& rows) {
  maxBuildings.clear();
  for (std::size_t i = 2; i < rows.size(); ++i) maxBuildings.push_back(rows[i].MaxBuildingKind);
}

std::optional<int> BuildingController::MaxBuildingsOf(int kind) const {
  const int at = kind - 2;
  if (at < 0 || at >= static_cast<int>(maxBuildings.size())) return std::nullopt;
  return maxBuildings[at];
}

std::optional<SQL::Tablas::Buildings> BuildingController::BaseRowOf(int kind) const {
  if (!dBAccess) return std::nullopt;
  const auto rows = dBAccess->GameData().Rows<SQL::Tablas::Buildings>("Buildings", "Id=?", kind);
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

void BuildingController::FillFromRow(BuildingStats& stats, const SQL::Tablas::Playerbuildings& row,
                                     const SQL::Tablas::Buildings& base) {
  stats.ResetForReuse();
  BuildingLedger& l = stats.ledger;
  stats.id = row.Id;
  l.name = base.Name;
  stats.rotation = row.Rotation;
  stats.xPosition = row.Xposition;
  stats.zPosition = row.Zposition;
  const int workerColumns[] = {row.Worker1, row.Worker2, row.Worker3, row.Worker4, row.Worker5,
                               row.Worker6, row.Worker7, row.Worker8, row.Worker9, row.Worker10};
  for (int s = 0; s < BuildingLedger::kSlots; ++s) l.workers[s] = workerColumns[s];
  stats.buldingKind = row.Buildingkind;
  stats.underConstruction = row.UnderConstruction;
  stats.buildTimeLeft = row.BuildTimeLeft;
  l.level = std::max(1, row.Level);
  // Housing and storage as the level-ups gave them, so a removal takes back what the building gave.
  l.housing = base.Housing;
  l.storage = base.Storage;
  for (int level = 1; level < l.level; ++level) {
    l.housing += LevelUpGain(l.housing);
    l.storage += LevelUpGain(l.storage);
  }
  RatesAtLevel(l, base);
  stats.constructionTime = base.ConstructionTime;
  stats.woodRequired = base.WoodRequired;
  stats.stoneRequired = base.StoneRequired;
  stats.ironRequired = base.IronRequired;
  stats.maxusers = base.Users;
  stats.AddWorkers_Users();
  stats.NameForResourceGatheringButton();
}

void BuildingController::LoadBuildings(const std::vector<SQL::Tablas::Playerbuildings>& rows) {
  buildingData = rows;
  loadFinished = false;
  pendingLoads = static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r.Id > 1; }));
  if (pendingLoads == 0) {
    FinishLoading();
    return;
  }
  const int count = static_cast<int>(rows.size());
  for (int i = 0; i < count; ++i) {
    const SQL::Tablas::Playerbuildings row = rows[i];
    if (uIC) uIC->UpdateLoadingCategory("CLEANING_BUILDINGS", static_cast<float>((i + 1) / count));
    if (row.Id <= 1) continue;
    const auto type = BuildingKind::TryGetBuildingType(row.Buildingkind, "saved building");
    const auto base = type ? BaseRowOf(row.Buildingkind) : std::nullopt;
    if (!type || !base || !BuildingPrefabs) {
      engine::Log::Error("Building {} (kind {}) is not rebuilt: {}", row.Id, row.Buildingkind,
                         !type ? "unknown kind" : !base ? "no game-data row" : "no building pool");
      LoadedOne();
      continue;
    }
    const engine::Vector3 at{row.Xposition, 0.0f, row.Zposition};
    const engine::Quaternion turn = engine::Quaternion::Euler(0.0f, static_cast<float>(row.Rotation), 0.0f);
    engine::Ref<BuildingController> self(this);
    const SQL::Tablas::Buildings kind = *base;
    BuildingPrefabs->InstantiateAPS(BuildingTypeName(*type), at, turn, [self, row, kind](engine::GameObject* object) {
      BuildingController* registry = self.get();
      if (!registry) return;
      BuildingStats* stats = object ? object->GetComponent<BuildingStats>() : nullptr;
      if (!stats) {
        engine::Log::Error("Building {} is not rebuilt: its object has no building component", row.Id);
        registry->LoadedOne();
        return;
      }
      FillFromRow(*stats, row, kind);
      registry->bStatsList.emplace_back(stats);
      if (BuildingKind::IsFarm(stats->buldingKind)) registry->CheckFarmFieldProximityBonuses(*stats);
      if (BuildingKind::IsField(stats->buldingKind)) registry->FieldPlaced(*stats);
      registry->LoadedOne();
    });
    if (!BuildingPrefabs->FindPoolingItem(BuildingTypeName(*type)) && !BuildingPrefabs->GetAssetSpawner()) {
      engine::Log::Error("Building {} is not rebuilt: no template {}", row.Id, BuildingTypeName(*type));
      LoadedOne();
    }
  }
}

void BuildingController::LoadedOne() {
  if (--pendingLoads <= 0) FinishLoading();
}

void BuildingController::FinishLoading() {
  if (loadFinished) return;
  loadFinished = true;
  EventManager::TriggerEvent("FinishLoadingBuildings");
  EventManager::TriggerEvent("CheckBuildingObjectives");
}

BuildingStats* BuildingController::TryGetBuildingById(int id) const {
  for (const auto& b : bStatsList)
    if (b && b->id == id) return b.get();
  return nullptr;
}

BuildingStats* BuildingController::GetBuildingById(int id) const {
  if (BuildingStats* found = TryGetBuildingById(id)) return found;
  return bStatsList.empty() ? nullptr : bStatsList.front().get();
}

BuildingStats* BuildingController::GetBuildingByKind(int kind) const {
  for (const auto& b : bStatsList)
    if (b && b->buldingKind == kind) return b.get();
  return nullptr;
}

int BuildingController::GetBuildingCountByKind(int kind) const {
  return static_cast<int>(
      std::count_if(bStatsList.begin(), bStatsList.end(), [kind](const auto& b) { return b && b->buldingKind == kind; }));
}

BuildingStats* BuildingController::GetNearestBuilding(const engine::Vector3& position, float minimum) const {
  BuildingStats* nearest = nullptr;
  float best = 1000.0f;
  for (const auto& b : bStatsList) {
    if (!b || b->isDecoration || !b->entrance) continue;
    const float d = engine::Vector3::Distance(position, b->entrance->position());
    if (d < best && d > minimum) {
      best = d;
      nearest = b.get();
    }
  }
  return nearest;
}

bool BuildingController::InFarmRange(const engine::Transform& a, const engine::Transform& b) const {
  const engine::Vector3 d = a.position() - b.position();
  const float range = static_cast<float>(FieldFarmBonusDistance);
  return d.x * d.x + d.y * d.y + d.z * d.z < range * range;
}

void BuildingController::CheckFarmFieldProximityBonuses(BuildingStats& farm) {
  for (const auto& field : vegetableFields)
    if (field && InFarmRange(*field, *farm.transform())) farm.ledger.food += 1;
}

void BuildingController::FieldPlaced(BuildingStats& field) {
  vegetableFields.emplace_back(field.transform());
  for (const auto& b : bStatsList)
    if (b && BuildingKind::IsFarm(b->buldingKind) && InFarmRange(*b->transform(), *field.transform()))
      b->ledger.food += 1;
}

void BuildingController::AddBuildingInfo(const BuildingStats& stats) {
  const SQL::Tablas::Playerbuildings row = PrepareDataBuilding(stats);
  if (std::none_of(buildingData.begin(), buildingData.end(), [&](const auto& r) { return r.Id == row.Id; }))
    buildingData.push_back(row);
  if (dM) dM->InsertBuilding(row);
}

int BuildingController::GetResourceRequiredToLevelUp(int resource, const BuildingStats& stats) const {
  int base = 0;
  switch (resource) {
    case 1: base = stats.woodRequired; break;
    case 2: base = stats.stoneRequired; break;
    case 3: base = stats.ironRequired; break;
    default: return 0;
  }
  if (dBAccess) {
    if (const auto row = dBAccess->GameData().BuildingBaseRow(stats.Name()))
      base = resource == 1 ? row->WoodRequired : resource == 2 ? row->StoneRequired : row->IronRequired;
  }
  return base + (base * (stats.Level() + 1) * 10) / 100;
}

void BuildingController::LevelUpBuilding() {
  BuildingStats* b = selectedBuilding.get();
  KingdomController* kingdom = kingdomControl.get();
  if (!b || !kingdom) return;
  const auto record = [this](const std::string& call) {
    if (uIC) uIC->hudCalls.push_back(call);
  };
  if (b->Level() >= BuildingsLevelCap) {
    record("BuildingLevelCap()");
    return;
  }
  const int price[3] = {GetResourceRequiredToLevelUp(1, *b), GetResourceRequiredToLevelUp(2, *b),
                        GetResourceRequiredToLevelUp(3, *b)};
  const int stock[3] = {kingdom->Wood(), kingdom->Stone(), kingdom->Iron()};
  const char* names[3] = {"WOOD", "STONE", "IRON"};
  for (int i = 0; i < 3; ++i) {
    if (stock[i] >= price[i]) continue;
    if (uIC && dM) {
      std::string text = dM->GetText("USER_ADVISE_NO_RES_INCOME").English;
      const std::string what = dM->GetText(names[i]).English;
      if (const auto at = text.find("REPLACE"); at != std::string::npos) text.replace(at, 7, what);
      uIC->AdviseToUser(text);
    }
    return;
  }
  const auto base = BaseRowOf(b->buldingKind);
  if (!base) {
    engine::Log::Error("Building {} of kind {} is not raised: no game-data row", b->id, b->buldingKind);
    return;
  }
  BuildingLedger& l = b->ledger;
  l.level += 1;
  const int housing = LevelUpGain(l.housing), storage = LevelUpGain(l.storage);
  l.housing += housing;
  l.storage += storage;
  if (housing) kingdom->AddKingdomFieldResource(KingdomField::Housing, housing);
  if (storage) kingdom->AddKingdomFieldResource(KingdomField::Storage, storage);
  RatesAtLevel(l, *base);
  if (BuildingKind::IsFarm(b->buldingKind)) CheckFarmFieldProximityBonuses(*b);
  kingdom->SpendResource(KingdomField::Wood, price[0]);
  kingdom->SpendResource(KingdomField::Stone, price[1]);
  kingdom->SpendResource(KingdomField::Iron, price[2]);
  // The new level and its price land together: the building's row with the kingdom's.
  if (dBAccess && dBAccess->dbManagerUser) {
    engine::Transaction together(dBAccess->dbManagerUser->Connection());
    UpdateBuildingInfo(*b);
    kingdom->UpdateKingdomStorage();
    together.Commit();
  }
  record("LoadBuildingStats()");
  if (l.level >= BuildingsLevelCap) record("BuildingLevelCap()");
}

int BuildingController::GetWorkersTrainingCost() {
  return selectedBuilding ? selectedBuilding->GetSkillImprovementCost() : 0;
}

void BuildingController::TrainWorkers() {
  BuildingStats* b = selectedBuilding.get();
  KingdomController* kingdom = kingdomControl.get();
  if (!b || !kingdom) return;
  if (kingdom->Gold() < b->GetSkillImprovementCost()) {
    if (uIC && dM) uIC->AdviseToUser(dM->GetText("USER_ADVISE_NO_GOLD").English);
    return;
  }
  b->TrainWorkers();
  if (uIC) {
    std::string call = "TrainingMiniIconsUp(";
    for (std::size_t i = 0; i < b->workersTraining.size(); ++i)
      call += (i ? ", " : "") + std::to_string(b->workersTraining[i]);
    uIC->hudCalls.push_back(call + ")");
  }
}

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

THORNVALE_COMPONENT(BuildingController, resourcesAcumulationInterval, BuildingPrefabs, BuildingsLevelCap);
