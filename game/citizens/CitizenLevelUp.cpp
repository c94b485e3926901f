/*
 * Raises a citizen by one level and applies the results in a fixed order: achievements, an
 * analytics event, the workplace's skill points, hit points, then badges, which therefore see the
 * new skills. A null workplace, badge controller or service manager just skips its part.
 */
#include "game/citizens/CitizenLevelUp.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/platform/Analytics.h"
#include "game/citizens/BadgesController.h"
#include "game/citizens/CitizenStats.h"
#include "game/kingdom/BuildingStats.h"
#include "game/services/Achivements.h"
#include "game/services/PlayServicesManager.h"

namespace {

bool NameHas(const std::string& name, std::initializer_list<std::string_view> parts) {
  return std::any_of(parts.begin(), parts.end(), [&name](std::string_view p) { return name.find(p) != std::string::npos; });
}

}  // namespace

void CitizenLevelUp::TeachWorkplaceSkill(CitizenStats& citizen, const BuildingStats& work) {
  UnitSheet& u = citizen.unit;
  const std::string& name = work.Name();
  // The first matching entry decides alone: a building with food 2 and gold 5 gives one farming or
  // fishing point and nothing for the gold.
  if (work.ledger.food > 0) {
    (NameHas(name, {"DOCK"}) ? u.fishing : u.farming) += 1;
  } else if (work.ledger.wood > 0) {
    u.gathering += 1;
  } else if (work.ledger.stone > 0 || work.ledger.iron > 0) {
    u.mining += 1;
  } else if (work.ledger.gold > 0) {
    // Names match by substring and in capitals. A gold earner whose name holds none of the listed
    // parts teaches nothing.
    if (NameHas(name, {"MARKET", "INN", "STABLE", "BEASTTAMER", "DOCTOR", "AIRSHIP"})) {
      u.trade += 1;
    } else if (NameHas(name, {"TOURNAMENT", "ARENA"})) {
      u.combat += 1;
      u.leadership += 2;
    } else if (NameHas(name, {"FORGE", "WORKSHOP"})) {
      u.craft += 1;
    }
  } else if (work.ledger.gold < 0) {
    if (NameHas(name, {"TRAININGFIELD", "BARRACKS"})) {
      u.leadership += 2;
      u.combat += 2;
      // Never above the maximum.
      citizen.SetHP(std::min(citizen.HP() + 1, citizen.GetMaxHP()));
    }
  } else if (work.ledger.faith > 0) {
    u.leadership += 1;
  }
}

bool CitizenLevelUp::Apply(CitizenStats& citizen, int cap, const BuildingStats* work, BadgesController* badges,
                           PlayServicesManager* services) {
  if (citizen.Level() >= cap) return false;
  citizen.SetLevel(citizen.Level() + 1);
  // Tested again at each level from 100 up, while the King's test passes only at exactly 150.
  if (services && citizen.Level() >= 100) services->CheckAchivement(Achivements::Level100);
  if (services && citizen.Kind() == "King" && citizen.Level() == 150) services->CheckAchivement(Achivements::KingLevel);
  engine::Analytics::DesignEvent("Citizen Reached Level " + std::to_string(citizen.Level()));
  if (work) TeachWorkplaceSkill(citizen, *work);
  if (citizen.HP() < cap) {
    // The current value is compared with the old maximum, so 40 of 50 becomes 41 of 51, but a full
    // 50 of 50 becomes 50 of 51.
    if (citizen.HP() < citizen.GetMaxHP()) citizen.SetHP(citizen.HP() + 1);
    citizen.SetMaxHP(citizen.GetMaxHP() + 1);
  }
  if (badges) {
    badges->CheckClassBadges(citizen);
    badges->CheckResourcesBadges(citizen);
  }
  return true;
}
