/*
 * Compares a citizen's lifetime record, level, skills and kind with fixed thresholds and, where
 * one is met, sets a flag in the record and adds a permanent bonus. The Check methods go through
 * Grant, whose flag test lets them be repeated: a second call finds the flag set and adds nothing.
 * The wave bonus takes another path, through the roster's alert, and touches no flag here.
 */
#include "game/citizens/BadgesController.h"

#include "engine/core/ComponentRegistry.h"
#include "game/citizens/Character.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenKind.h"
#include "game/combat/EnemyController.h"
#include "game/data/tables/PlayerCitizenRecord.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/BuildingStats.h"

THORNVALE_COMPONENT(BadgesController);

namespace {

using Type = BadgesController::BadgesType;

// The training field's building kind.
constexpr int TrainingField = 10;

}  // namespace

void BadgesController::Awake() {
  // Without a hub in the scene, unset references stay empty; the methods that use them test for
  // that.
  if (const GameController* hub = GameController::OfScene()) {
    if (!buildingControl) buildingControl = hub->buildingControl;
    if (!citizControl) citizControl = hub->citizControl;
    if (!enemyControl) enemyControl = hub->enemyControl;
  }
}

bool* BadgesController::Flag(SQL::Tablas::PlayerCitizenRecord& r, int type) {
  // The array follows the order of BadgesType, so a badge's number is its index: 9,
  // HumanSlayerBadge, picks the tenth entry. A member moved in one place and not in the other
  // would set the wrong flag. The pointer leads into the given record and is good for as long as
  // that record lives.
  bool* flags[BadgeCount] = {
      &r.FarmingBadge,      &r.FishingBadge,     &r.LumberjackBadge,   &r.MiningBadge,
      &r.TradingBadge,      &r.ForgingBadge,     &r.PotionBadge,       &r.BeerBadge,
      &r.MushroomBadge,     &r.HumanSlayerBadge, &r.OrcSlayergBadge,   &r.UndeadSlayerBadge,
      &r.SeaDwellersSlayerBadge, &r.BeastSlayerBadge, &r.BossSlayerBadge, &r.VeteranBadge,
      &r.WarriorBadge,      &r.WizardBadge,      &r.RangerBadge,       &r.KnightBadge,
      &r.ThiefBadge,        &r.PaladinBadge,     &r.MerchantBadge,     &r.UndeadBadge,
      &r.InjuriesBadge,     &r.HealingBadge,     &r.TrainingBadge,     &r.FaithBadge,
      &r.FirstBattleBadge,  &r.GameSupportBadge};
  return type >= 0 && type < BadgeCount ? flags[type] : nullptr;
}

// Adds without looking at the flag, so calling it twice gives the bonus twice; Grant is the
// guarded way in.
void BadgesController::ApplyBadgesBonuses(Character& citizen, int type) {
  UnitSheet& u = citizen.unit;
  // The maximum goes up first. At 100 of 100 with n = 40 it becomes 140, then the hit points
  // become 140; the other order would ask for 140 hit points under a maximum of 100.
  const auto maximum = [&citizen](int n) {
    citizen.SetMaxHP(citizen.GetMaxHP() + n);
    citizen.SetHP(citizen.HP() + n);
  };
  // The enum has int as its fixed underlying type, so casting an outside number is well defined
  // and ends in the default case.
  switch (static_cast<Type>(type)) {
    case Type::FarmingBadge: u.farming += 20; break;
    case Type::FishingBadge: u.fishing += 20; break;
    case Type::LumberjackBadge: u.gathering += 20; break;
    case Type::MiningBadge: u.mining += 20; break;
    case Type::TradingBadge: u.trade += 20; break;
    case Type::ForgingBadge: u.craft += 20; break;
    case Type::PotionBadge: maximum(40); break;
    case Type::BeerBadge:
    case Type::MushroomBadge: u.leadership += 10; break;
    case Type::HumanSlayerBadge:
    case Type::OrcSlayergBadge:
    case Type::UndeadSlayerBadge:
    case Type::SeaDwellersSlayerBadge:
    case Type::BeastSlayerBadge: u.combat += 10; break;
    case Type::BossSlayerBadge: u.combat += 20; break;
    case Type::VeteranBadge: u.combat += 20; maximum(30); break;
    case Type::WarriorBadge: u.leadership += 10; u.combat += 10; maximum(10); break;
    case Type::WizardBadge: u.leadership += 20; maximum(10); break;
    case Type::RangerBadge: u.combat += 10; maximum(10); break;
    case Type::KnightBadge: u.leadership += 10; u.combat += 25; break;
    case Type::ThiefBadge: u.combat += 10; break;
    case Type::PaladinBadge: u.leadership += 20; u.combat += 15; break;
    case Type::MerchantBadge: u.trade += 25; break;
    case Type::UndeadBadge: u.combat += 5; maximum(20); break;
    case Type::InjuriesBadge:
    case Type::HealingBadge: maximum(20); break;
    case Type::TrainingBadge: u.combat += 10; break;
    case Type::FaithBadge: u.leadership += 20; break;
    case Type::FirstBattleBadge: u.combat += 5; break;
    case Type::GameSupportBadge: u.combat += 10; maximum(20); break;
    default: break;
  }
}

bool BadgesController::Grant(Character& citizen, BadgesType type) {
  bool* flag = Flag(citizen.record, static_cast<int>(type));
  // No flag means a type out of range, a set flag means the bonus was given earlier; both leave
  // the citizen unchanged.
  if (!flag || *flag) return false;
  *flag = true;
  ApplyBadgesBonuses(citizen, type);
  return true;
}

void BadgesController::CheckResourcesBadges(Character& citizen) {
  const SQL::Tablas::PlayerCitizenRecord& r = citizen.record;
  // Farming and fishing share FoodObtained, trading and forging share GoldObtained, so the skill
  // tells them apart: 201 food with farming 30 and fishing 29 earns the farming badge alone.
  const struct {
    Type badge;
    int obtained;
    int skill;
  } rows[] = {{Type::FarmingBadge, r.FoodObtained, citizen.Farming()},
              {Type::FishingBadge, r.FoodObtained, citizen.Fishing()},
              {Type::LumberjackBadge, r.WoodObtained, citizen.Gathering()},
              {Type::MiningBadge, r.StoneObtained, citizen.Mining()},
              {Type::TradingBadge, r.GoldObtained, citizen.Trade()},
              {Type::ForgingBadge, r.GoldObtained, citizen.Craft()},
              {Type::FaithBadge, r.FaithObtained, citizen.Leadership()}};
  // The rows hold copies made before the first grant, so the +20 from one badge cannot lift a
  // later row over its threshold in the same call.
  for (const auto& row : rows)
    if (row.obtained > 200 && row.skill >= 30) Grant(citizen, row.badge);
  // Skips just the training badge; the resource badges above do not depend on combat.
  if (citizen.Combat() <= 40) return;
  // The workplace as the registry finds it now: a removed one is no training field.
  const BuildingController* buildings = buildingControl.get();
  const BuildingStats* work = buildings ? buildings->TryGetBuildingById(citizen.WorkBuilding()) : nullptr;
  if (work && work->buldingKind == TrainingField) Grant(citizen, Type::TrainingBadge);
}

void BadgesController::CheckClassBadges(Character& citizen) {
  if (citizen.Level() < 50) return;
  // A citizen already past 50 at the first call gets no class badge, while the veteran's test
  // below is open-ended and can still succeed on any later call.
  if (citizen.Level() == 50) {
    using K = CitizenKind;
    // An unknown kind name becomes none, which has no case and so earns no badge.
    switch (CitizenKindFromName(citizen.Kind()).value_or(K::none)) {
      case K::Knight: Grant(citizen, Type::KnightBadge); break;
      case K::Captain: case K::Soldier: case K::Soldier2: case K::Soldier3: case K::OrcSoldier: case K::Gladiator:
        Grant(citizen, Type::WarriorBadge);
        break;
      case K::Paladin: case K::Templar: Grant(citizen, Type::PaladinBadge); break;
      case K::Ranger: Grant(citizen, Type::RangerBadge); break;
      case K::Merchant: case K::FemaleMerchant: Grant(citizen, Type::MerchantBadge); break;
      case K::Wizard: Grant(citizen, Type::WizardBadge); break;
      case K::Skeleton: case K::SkeletonWarrior: case K::Lich: case K::SkeletonArcher: case K::SkeletonThief:
        Grant(citizen, Type::UndeadBadge);
        break;
      case K::Thief: Grant(citizen, Type::ThiefBadge); break;
      default: break;
    }
  }
  if (citizen.Level() >= 76) Grant(citizen, Type::VeteranBadge);
}

void BadgesController::CheckCombatbadges(Character& citizen) {
  const SQL::Tablas::PlayerCitizenRecord& r = citizen.record;
  // The counts must be brought up to date before this call: 30 defeated orcs earn nothing, 31 earn
  // the badge. The conditions are worked out before the first grant.
  const struct {
    Type badge;
    bool earned;
  } rows[] = {{Type::FirstBattleBadge, r.DefeatedEnemies >= 1},   {Type::HumanSlayerBadge, r.DefeatedHumans >= 31},
              {Type::OrcSlayergBadge, r.DefeatedOrcs >= 31},       {Type::UndeadSlayerBadge, r.DefeatedUndeads >= 31},
              {Type::BeastSlayerBadge, r.DefeatedBeasts >= 31},    {Type::SeaDwellersSlayerBadge, r.DefeatedSeaDwellers >= 31},
              {Type::BossSlayerBadge, r.DefeatedBosses >= 1},      {Type::InjuriesBadge, r.Injuries >= 61},
              {Type::HealingBadge, r.TimesHealed >= 51}};
  for (const auto& row : rows)
    if (row.earned) Grant(citizen, row.badge);
}

void BadgesController::CheckGameSupportBadge(Character& citizen) {
  // Noted before the grant and whatever its answer, so a citizen offered twice is listed twice.
  gameSupportOffers.push_back(citizen.Id());
  Grant(citizen, Type::GameSupportBadge);
}

void BadgesController::ApplyBadgesTemporaryCombatBonuses(const std::vector<engine::Ref<CitizenStats>>& citizens,
                                                         int sign) {
  CitizenController* roster = citizControl.get();
  if (!roster) return;
  // Any sign above 0 gives the bonus; the rest, 0 included, takes it back.
  if (sign > 0) {
    const EnemyController* enemies = enemyControl.get();
    // Without an enemy controller the alert is told wave 0 and faction -1.
    roster->alert.GiveSlayerBonus(citizens, enemies ? enemies->waveNum : 0, enemies ? enemies->waveFaction : -1);
  } else {
    roster->alert.TakeSlayerBonus(citizens);
  }
}
