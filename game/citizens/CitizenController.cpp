#include "game/citizens/CitizenController.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/core/ComponentRegistry.h"
#include "game/combat/EnemyController.h"
#include "game/foundation/GameController.h"

THORNVALE_COMPONENT(CitizenController, eatInterval, starvingInterval);

void CitizenController::Awake() {
  if (GameController* hub = GameController::OfScene()) enemyControl = hub->enemyControl;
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
