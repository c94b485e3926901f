/*
 * Holds one row of lifetime figures for a citizen: nineteen counters followed by thirty badge
 * flags. StartingCitizens::EmptyRecord sets only the Id and relies on the initializers here for
 * the rest, so a default other than 0 or false would change the record every new citizen made that
 * way begins with.
 */
#pragma once

#include "engine/data/TableInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace SQL::Tablas {

// A citizen's lifetime statistics and badges; Id is the citizen's.
struct PlayerCitizenRecord {
  std::int32_t Id = 0;
  std::int32_t FoodObtained = 0;
  std::int32_t WoodObtained = 0;
  std::int32_t StoneObtained = 0;
  std::int32_t IronObtained = 0;
  std::int32_t GoldObtained = 0;
  std::int32_t FaithObtained = 0;
  // Stored on its own, next to the counts by kind of foe below. Nothing here adds those up, so
  // code that raises one of them must raise this one itself if both are to move.
  std::int32_t DefeatedEnemies = 0;
  std::int32_t Injuries = 0;
  std::int32_t DefeatedBeasts = 0;
  std::int32_t DefeatedHumans = 0;
  std::int32_t DefeatedOrcs = 0;
  std::int32_t DefeatedUndeads = 0;
  std::int32_t DefeatedSeaDwellers = 0;
  std::int32_t DefeatedBosses = 0;
  std::int32_t PotionsConsumed = 0;
  std::int32_t MushroomsConsumed = 0;
  std::int32_t BeerConsumed = 0;
  std::int32_t MountsUsed = 0;
  std::int32_t TimesHealed = 0;
  // Badges are stored flags, not worked out from the counters above: changing a counter does not
  // set or clear any of them.
  bool FarmingBadge = false;
  bool FishingBadge = false;
  bool LumberjackBadge = false;
  bool MiningBadge = false;
  bool TradingBadge = false;
  bool ForgingBadge = false;
  bool PotionBadge = false;
  bool BeerBadge = false;
  bool MushroomBadge = false;
  bool HumanSlayerBadge = false;
  bool OrcSlayergBadge = false;
  bool UndeadSlayerBadge = false;
  bool SeaDwellersSlayerBadge = false;
  bool BeastSlayerBadge = false;
  bool BossSlayerBadge = false;
  bool VeteranBadge = false;
  bool WarriorBadge = false;
  bool WizardBadge = false;
  bool RangerBadge = false;
  bool KnightBadge = false;
  bool ThiefBadge = false;
  bool PaladinBadge = false;
  bool MerchantBadge = false;
  bool UndeadBadge = false;
  bool InjuriesBadge = false;
  bool HealingBadge = false;
  bool TrainingBadge = false;
  bool FaithBadge = false;
  bool FirstBattleBadge = false;
  bool GameSupportBadge = false;

  // Compares every member, Id included, so two citizens with the same figures still differ. A
  // member added later joins the comparison by itself.
  bool operator==(const PlayerCitizenRecord&) const = default;
};

// Unlike the comparison above, this list does not grow by itself: a new counter or badge must be
// added here by hand, spelled exactly as its member.
BOOST_DESCRIBE_STRUCT(PlayerCitizenRecord, (),
                      (Id, FoodObtained, WoodObtained, StoneObtained, IronObtained, GoldObtained,
                       FaithObtained, DefeatedEnemies, Injuries, DefeatedBeasts, DefeatedHumans, DefeatedOrcs,
                       DefeatedUndeads, DefeatedSeaDwellers, DefeatedBosses, PotionsConsumed,
                       MushroomsConsumed, BeerConsumed, MountsUsed, TimesHealed, FarmingBadge, FishingBadge,
                       LumberjackBadge, MiningBadge, TradingBadge, ForgingBadge, PotionBadge, BeerBadge,
                       MushroomBadge, HumanSlayerBadge, OrcSlayergBadge, UndeadSlayerBadge,
                       SeaDwellersSlayerBadge, BeastSlayerBadge, BossSlayerBadge, VeteranBadge, WarriorBadge,
                       WizardBadge, RangerBadge, KnightBadge, ThiefBadge, PaladinBadge, MerchantBadge,
                       UndeadBadge, InjuriesBadge, HealingBadge, TrainingBadge, FaithBadge, FirstBattleBadge,
                       GameSupportBadge))
THORNVALE_TABLE(PlayerCitizenRecord, "PlayerCitizenRecord", Id)

}  // namespace SQL::Tablas
