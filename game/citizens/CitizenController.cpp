#include "game/citizens/CitizenController.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/core/Transform.h"
#include "game/assets/PoolingSystem.h"
#include "game/combat/EnemyController.h"
#include "game/data/DataManager.h"
#include "game/foundation/GameController.h"

THORNVALE_COMPONENT(CitizenController, eatInterval, starvingInterval, SpawningPoint, CitizenPool, CitizenMarker, margin);

void CitizenController::Awake() {
  GameController* hub = GameController::OfScene();
  if (hub) {
    enemyControl = hub->enemyControl;
    dM = hub->dM;
    alert.TakeHub(*hub, citizenList);
  }
  budget.Wake(*this, citizenList, hub);
}

void CitizenController::Start() {
  StartCoroutine("SaveEveryMinute", SaveEveryMinute());
  StartCoroutine("BehaviourUpdates", budget.BehaviourUpdates());
}

engine::Routine CitizenController::SaveEveryMinute() {
  while (true) {
    co_await engine::WaitForSeconds{60.0};
    SaveCitizensState();
  }
}

void CitizenController::OnApplicationQuit() { SaveCitizensState(); }

void CitizenController::SaveCitizensState() {
  DataManager* data = dM.get();
  if (!data) return;
  data->SaveTogether("saving the citizens", [this] {
    for (const auto& citizen : citizenList)
      if (citizen) UpdateCitizenInfo(*citizen);
    for (const auto& citizen : deadCitizenList)
      if (citizen) UpdateCitizenInfo(*citizen);
  });
}

void CitizenController::UpdateCitizenInfo(Character& citizen) {
  const bool hasRow = std::any_of(citizenData->begin(), citizenData->end(),
                                  [&citizen](const auto& row) { return row.Id == citizen.Id(); });
  if (!hasRow) return;
  const SQL::Tablas::Playercitizens row = PrepareDataCitizen(citizen);
  citizen.record.Id = citizen.Id();
  UpdateCitizenDB(row, citizen.record);
}

SQL::Tablas::Playercitizens CitizenController::PrepareDataCitizen(Character& citizen) {
  auto listed = std::find_if(citizenData->begin(), citizenData->end(),
                             [&citizen](const auto& row) { return row.Id == citizen.Id(); });
  SQL::Tablas::Playercitizens fresh;
  SQL::Tablas::Playercitizens& row = listed != citizenData->end() ? *listed : fresh;
  const UnitSheet& u = citizen.unit;
  row.Id = u.id;
  row.Name = u.name;
  row.Kind = u.kind;
  row.Level = u.level;
  row.Race = u.race;
  row.Housebuilding = u.houseBuilding;
  row.Workbuilding = u.workBuilding;
  row.HP = u.hP;
  row.Hunger = u.hunger;
  row.Happiness = u.happiness;
  row.Leadership = u.leadership;
  row.Combat = u.combat;
  row.Farming = u.farming;
  row.Gathering = u.gathering;
  row.Mining = u.mining;
  row.Fishing = u.fishing;
  row.Trade = u.trade;
  row.Craft = u.craft;
  row.Dead = u.dead;
  row.WeaponType = citizen.WeaponType;
  row.CombatAttitude = citizen.combatAttitude;
  row.MaxHP = citizen.GetMaxHP() - u.HP_Bonus;
  // No mount is assigned yet: the stable comes with its own code.
  row.Mount = 0;
  return row;
}

void CitizenController::UpdateCitizenDB(const SQL::Tablas::Playercitizens& row,
                                        const SQL::Tablas::PlayerCitizenRecord& record) {
  if (DataManager* data = dM.get()) {
    data->UpdateRecord(row);
    data->UpdateRecord(record);
  }
}

void CitizenController::AddCitizenInfo(CitizenStats& citizen) {
  citizen.record = SQL::Tablas::PlayerCitizenRecord{};
  citizen.record.Id = citizen.Id();
  const SQL::Tablas::Playercitizens row = PrepareDataCitizen(citizen);
  const bool listed = std::any_of(citizenData->begin(), citizenData->end(),
                                  [&row](const auto& r) { return r.Id == row.Id; });
  if (!listed) citizenData->push_back(row);
  citizenRecords->push_back(citizen.record);
  if (DataManager* data = dM.get()) {
    data->InsertCitizen(row);
    data->InsertCitizenRecord(citizen.record);
  }
}

int CitizenController::GetMaximumID() const {
  int largest = 0;
  for (const auto& c : citizenList)
    if (c) largest = std::max(largest, c->Id());
  return largest;
}

int CitizenController::NewCitizenId() const {
  int largest = GetMaximumID();
  for (const auto& c : deadCitizenList)
    if (c) largest = std::max(largest, c->Id());
  for (const auto& row : *citizenData) largest = std::max(largest, row.Id);
  return largest + 1;
}

CitizenStats* CitizenController::GetCitizenById(int id) const {
  for (const auto* list : {&citizenList, &deadCitizenList})
    for (const auto& c : *list)
      if (c && c->Id() == id) return c.get();
  return nullptr;
}

bool CitizenController::KingdomUnderAttack() const {
  const EnemyController* enemies = enemyControl.get();
  return enemies && enemies->kingdomUnderAttack;
}

bool CitizenController::IsLiving(const CitizenStats* citizen) const {
  return std::any_of(citizenList.begin(), citizenList.end(), [citizen](const auto& c) { return c.get() == citizen; });
}

void CitizenController::CitizenDie(CitizenStats* citizen) {
  if (!citizen || citizen->Id() == 1) return;
  std::erase_if(citizenList, [citizen](const auto& c) { return c.get() == citizen; });
  std::erase_if(citizensOutside, [citizen](const auto& c) { return c.get() == citizen; });
  deadCitizenList.emplace_back(citizen);
  budget.RemoveTreesOf(*citizen);
  alert.Forget(citizen->Id());
}

int CitizenController::GetCitizenAmountByKind(const std::string& kind) const {
  return static_cast<int>(std::count_if(citizenList.begin(), citizenList.end(), [&kind](const auto& citizen) {
    return citizen && citizen->Kind() == kind;
  }));
}

void CitizenController::AddSpecificCitizen(const std::string& kind, int rank) {
  calls.push_back(fmt::format("AddSpecificCitizen({}, {})", kind, rank));
}
void CitizenController::KillSpecificKindCitizen(const std::string& kind) {
  calls.push_back(fmt::format("KillSpecificKindCitizen({})", kind));
}
void CitizenController::ManageHappiness(int amount, bool updateDB) {
  calls.push_back(fmt::format("ManageHappiness({}, {})", amount, updateDB));
}
void CitizenController::CitizenImproveSkillOffline(int minutes) {
  calls.push_back(fmt::format("CitizenImproveSkillOffline({})", minutes));
}
