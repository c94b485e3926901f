/*
 * Buys a dead citizen back: ReviveCitizen checks the dead list and both stocks, applies the toll,
 * charges the kingdom and hands over to LoadCitizen, which replaces the old object with a figure
 * from the pool. The refusals come before the first change, so a refused revival costs nothing.
 * The citizen crosses the exchange as copied data, because its old object is given up before the
 * new figure is filled. Without a pool the same object simply rejoins the living.
 */
#include "game/citizens/CitizenRevival.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/navigation/NavAgent.h"
#include "game/assets/PoolingSystem.h"
#include "game/citizens/CitizenController.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/KingdomController.h"
#include "game/localisation/TextManager.h"

void CitizenRevival::TakeHub(const GameController& hub, CitizenController& roster) {
  roster_ = &roster;
  kingdomControl = hub.kingdomControl;
  uIC = hub.hudScreens();
  textManager = hub.textManager;
}

void CitizenRevival::Advise(const char* key) {
  Screens* ui = uIC.get();
  if (!ui) return;
  ui->AdviseToUser(textManager ? textManager->GetTextFromString(key) : std::string(key));
}

int CitizenRevival::LevelAfter(bool fullRevive, int level) {
  // The product is cut to a whole number: level 7 becomes 6 in full or 3 by halves, and level 1
  // would become 0 but for the floor of 1.
  return std::max(1, static_cast<int>((fullRevive ? 0.9 : 0.5) * level));
}

bool CitizenRevival::ReviveCitizen(bool fullRevive, CitizenStats* citizen) {
  KingdomController* kingdom = kingdomControl.get();
  if (!roster_ || !kingdom || !citizen) return false;
  auto& dead = roster_->deadCitizenList;
  if (std::none_of(dead.begin(), dead.end(), [citizen](const auto& c) { return c.get() == citizen; })) {
    engine::Log::Error("Citizen {} is not among the dead: not revived", citizen->Id());
    return false;
  }
  // Taken from the level before the toll lowers it; a full revival at level 4 asks for 20 gold and
  // 20 faith.
  const double price = (fullRevive ? 5.0 : 2.5) * citizen->Level();
  if (kingdom->Gold() < price) {
    Advise("USER_ADVISE_NO_GOLD");
    return false;
  }
  if (kingdom->Faith() < price) {
    Advise("USER_ADVISE_INSUFFICIENT_FAITH");
    return false;
  }
  ApplyRevivalToll(fullRevive, *citizen);
  kingdom->SpendResource(KingdomField::Gold, static_cast<int>(price));
  kingdom->SpendResource(KingdomField::Faith, static_cast<int>(price));
  // Removed from the dead before LoadCitizen, which can destroy the object this entry refers to.
  std::erase_if(dead, [citizen](const auto& c) { return c.get() == citizen; });
  // Back among the living, back in the kingdom's count (its death took it off).
  kingdom->AddKingdomFieldResource(KingdomField::NCitizens, 1);
  LoadCitizen(*citizen);
  return true;
}

void CitizenRevival::ApplyRevivalToll(bool fullRevive, CitizenStats& citizen) {
  const double factor = fullRevive ? 0.9 : 0.5;
  // Set before LoadCitizen prepares the row, since the row's Kind chooses the figure that is
  // fetched.
  if (!fullRevive) citizen.SetKind("Skeleton");
  UnitSheet& u = citizen.unit;
  u.level = LevelAfter(fullRevive, u.level);
  citizen.SetMaxHP(static_cast<int>(factor * citizen.GetMaxHP()));
  // Skills are cut to whole numbers without the floor the level has: at half, 5 becomes 2 and 1
  // becomes 0.
  for (int* skill : {&u.leadership, &u.combat, &u.farming, &u.gathering, &u.mining, &u.fishing, &u.trade, &u.craft})
    *skill = static_cast<int>(factor * *skill);
  // Cleared before the row is prepared, because the new figure is filed among the living or the
  // dead by its own Dead().
  u.dead = false;
}

void CitizenRevival::LoadCitizen(CitizenStats& citizen) {
  CitizenController* roster = roster_;
  // These are copies, not references: the callback below may run after the old object is gone.
  const SQL::Tablas::Playercitizens row = roster->PrepareDataCitizen(citizen);
  const SQL::Tablas::PlayerCitizenRecord record = citizen.record;
  const bool attitude = citizen.combatAttitude;
  const int weapon = citizen.WeaponType;
  if (!roster->CitizenPool) {
    // No figures to give (a roster without its pool): the citizen lives on as its data.
    engine::Log::Warning("Citizen {}: no figure pool, revived without a figure", row.Id);
    citizen.SetHP(citizen.GetMaxHP());
    roster->citizenList.emplace_back(&citizen);
    roster->UpdateCitizenInfo(citizen);
    return;
  }
  // The dead copy is done with; the figure carries the citizen from now on.
  engine::Object::Destroy(&citizen);
  // Held as a Ref so that the callback can test whether the roster is still there when the figure
  // comes.
  engine::Ref<CitizenController> self(roster);
  roster->CitizenPool->InstantiateAPS(
      row.Kind, engine::Vector3::zero(), engine::Quaternion::identity(),
      [self, row, record, attitude, weapon](engine::GameObject* figure) {
        CitizenController* r = self.get();
        CitizenStats* unit = figure ? figure->GetComponent<CitizenStats>() : nullptr;
        if (!r || !unit) {
          engine::Log::Error("Citizen {}: the revived figure {} did not come", row.Id, row.Kind);
          return;
        }
        // The figure comes at the world origin, so its agent is switched off before it is filled;
        // PlaceCitizen is called last, when the data is complete.
        if (unit->agent) unit->agent->SetEnabled(false);
        CitizenController::FillFromRow(*unit, row);
        unit->SetHP(unit->GetMaxHP());
        unit->record = record;
        unit->record.Id = row.Id;
        unit->combatAttitude = attitude;
        unit->WeaponType = weapon;
        auto& list = unit->Dead() ? r->deadCitizenList : r->citizenList;
        // A figure from the pool may already stand in the list, and a second entry would make each
        // pass over the list treat the citizen twice.
        if (std::none_of(list.begin(), list.end(), [unit](const auto& c) { return c.get() == unit; }))
          list.emplace_back(unit);
        if (std::none_of(r->citizensOutside.begin(), r->citizensOutside.end(),
                         [unit](const auto& c) { return c.get() == unit; }))
          r->citizensOutside.emplace_back(unit);
        r->UpdateCitizenInfo(*unit);
        r->PlaceCitizen(*unit);
      });
}
