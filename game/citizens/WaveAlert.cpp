/*
 * Carries the roster through a wave: GeneralAlert applies the standing commands, alerts the
 * citizens and hands out the slayer bonus, and GeneralCalm undoes the bonus and calms them.
 * TakeHub or Wake must come first, as both do nothing without a citizen list. The ids in
 * slayerBonusIds_ tie the two ends together: they record who was given the bonus, so that it can
 * be taken back once.
 */
#include "game/citizens/WaveAlert.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/citizens/BadgesController.h"
#include "game/citizens/CitizenStats.h"
#include "game/combat/EnemyController.h"
#include "game/data/AccessDb.h"
#include "game/data/tables/CitizenCommands.h"
#include "game/data/tables/PlayerCitizenRecord.h"
#include "game/foundation/GameController.h"

// With two rows of the same id the first one counts.
int WaveAlert::CommandValue(const std::vector<CitizenCommands>& rows, std::string_view id) {
  const auto row = std::find_if(rows.begin(), rows.end(), [id](const CitizenCommands& r) { return r.Id == id; });
  return row == rows.end() ? Off : row->Value;
}

bool WaveAlert::HoldsSlayerBadge(const SQL::Tablas::PlayerCitizenRecord& record, int faction) {
  switch (faction) {
    case 0:
      return record.UndeadSlayerBadge;
    case 1:
      return record.OrcSlayergBadge;
    case 2:
      return record.HumanSlayerBadge;
    case 3:
      return record.BeastSlayerBadge;
    case 4:
      return record.SeaDwellersSlayerBadge;
    default:
      return false;
  }
}

// Keeps the address of the list, not a copy: the caller's vector must outlive its use here, and
// later changes to it are seen.
void WaveAlert::TakeHub(const GameController& hub, const std::vector<engine::Ref<CitizenStats>>& citizens) {
  citizens_ = &citizens;
  dBAccess = hub.dBAccess;
  enemyControl = hub.enemyControl;
  badges = hub.badgesController;
}

void WaveAlert::Wake(const std::vector<engine::Ref<CitizenStats>>& citizens, EnemyController* enemies) {
  citizens_ = &citizens;
  enemyControl = enemies;
}

void WaveAlert::GeneralAlert(bool bossfight) {
  if (!citizens_) return;
  // Stays empty without a database or when the read throws; both commands then come out as 1000,
  // which is off, and the alert still goes on.
  std::vector<CitizenCommands> rows;
  if (const AccessDb* db = dBAccess.get()) {
    try {
      rows = db->GetTable<CitizenCommands>("CitizenCommands");
    } catch (const std::exception& error) {
      engine::Log::Error("reading the standing commands at a wave's start: {}", error.what());
    }
  }
  const int x = CommandValue(rows, bossfight ? "FightBossIfLevelX" : "OffensiveAttitudeIfLevelX");
  const int m = CommandValue(rows, "UseMountsAtCombatBeggining");
  // A citizen's own alert may change the list: the walk goes by position over what is there.
  for (std::size_t i = 0; i < citizens_->size(); ++i) {
    CitizenStats* citizen = (*citizens_)[i].get();
    if (!citizen) continue;
    // With x = 5, a level 7 citizen that is no combatant changes, a level 7 combatant stays as it
    // is, and a level 3 combatant changes back.
    if (ChangesAttitude(x, citizen->Level(), citizen->combatAttitude)) citizen->ChangeAttitude();
    if (Mounts(m, citizen->Level(), static_cast<bool>(citizen->ActualMount), citizen->Mounted))
      citizen->Mount(citizen->ActualMount.get());
    citizen->Alert();
  }
  const EnemyController* enemies = enemyControl.get();
  // Without an enemy controller the wave number is 0, and 0 % 10 is 0: old bonuses are taken back
  // and none is given.
  GiveSlayerBonus(*citizens_, enemies ? enemies->waveNum : 0, enemies ? enemies->waveFaction : -1);
}

void WaveAlert::GeneralCalm() {
  if (!citizens_) return;
  // Comes before the loop, so that CalmDown and the badge check find the combat bonus without the
  // wave's 15.
  TakeSlayerBonus(*citizens_);
  for (std::size_t i = 0; i < citizens_->size(); ++i) {
    CitizenStats* citizen = (*citizens_)[i].get();
    if (!citizen) continue;
    citizen->CalmDown();
    if (BadgesController* badge = badges.get(); badge && !citizen->Dead()) badge->CheckCombatbadges(*citizen);
  }
}

// A death zeroes the combat bonus in UnitSheet::BeginDeath; with the id still kept, the wave's end
// would bring it from 0 to -15.
void WaveAlert::Forget(int citizenId) { std::erase(slayerBonusIds_, citizenId); }

void WaveAlert::GiveSlayerBonus(const std::vector<engine::Ref<CitizenStats>>& citizens, int waveNum, int faction) {
  // A wave that ended without its calm-down: its bonus goes before the new one comes, never on top.
  TakeSlayerBonus(citizens);
  if (waveNum % 10 == 0) return;
  for (std::size_t i = 1; i < citizens.size(); ++i) {
    CitizenStats* citizen = citizens[i].get();
    if (!citizen || !HoldsSlayerBadge(citizen->record, faction)) continue;
    citizen->SetCombat_Bonus(citizen->Combat_Bonus() + SlayerBonus);
    slayerBonusIds_.push_back(citizen->Id());
  }
}

void WaveAlert::TakeSlayerBonus(const std::vector<engine::Ref<CitizenStats>>& citizens) {
  for (const auto& ref : citizens) {
    CitizenStats* citizen = ref.get();
    if (!citizen) continue;
    const auto given = std::find(slayerBonusIds_.begin(), slayerBonusIds_.end(), citizen->Id());
    if (given == slayerBonusIds_.end()) continue;
    citizen->SetCombat_Bonus(citizen->Combat_Bonus() - SlayerBonus);
    slayerBonusIds_.erase(given);
  }
  // Ids still here belong to citizens no longer on the list; kept, they could cost a later bearer
  // of the same id 15 points.
  slayerBonusIds_.clear();
}
