#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace SQL::Tablas {
struct PlayerCitizenRecord;
}
class BuildingController;
class Character;
class CitizenController;
class CitizenStats;
class EnemyController;

// The citizens' one-time badges: each a flag of the citizen's lifetime record, earned once by a deed
// (resources gathered, a class at level 50, a veteran's years, the fights of a wave, the player's
// support) with a permanent bonus to skills or hit points given at that moment; the slayers also fight
// harder through the waves of their faction.
class BadgesController : public engine::Component {
 public:
  enum class BadgesType : int {
    FarmingBadge = 0, FishingBadge, LumberjackBadge, MiningBadge, TradingBadge, ForgingBadge, PotionBadge,
    BeerBadge, MushroomBadge, HumanSlayerBadge, OrcSlayergBadge, UndeadSlayerBadge, SeaDwellersSlayerBadge,
    BeastSlayerBadge, BossSlayerBadge, VeteranBadge, WarriorBadge, WizardBadge, RangerBadge, KnightBadge,
    ThiefBadge, PaladinBadge, MerchantBadge, UndeadBadge, InjuriesBadge, HealingBadge, TrainingBadge,
    FaithBadge, FirstBattleBadge, GameSupportBadge
  };
  static constexpr int BadgeCount = 30;

  // The badge's flag in the record; none for a number outside 0 to 29.
  static bool* Flag(SQL::Tablas::PlayerCitizenRecord& record, int type);
  // The badge's permanent bonus ("maximum +n" also heals n); a number outside 0 to 29 gives nothing.
  static void ApplyBadgesBonuses(Character& citizen, int type);
  static void ApplyBadgesBonuses(Character& citizen, BadgesType type) { ApplyBadgesBonuses(citizen, static_cast<int>(type)); }
  // The badge granted when not yet held: the flag set and the bonus given. False when already held.
  static bool Grant(Character& citizen, BadgesType type);

  void Awake() override;
  // After every level-up: the resource badges (more than 200 of a resource gathered and its skill at
  // 30), and the training badge (combat above 40 at a training field).
  void CheckResourcesBadges(Character& citizen);
  // After every level-up: the class badge at level exactly 50 by the citizen's kind; the veteran's from 76.
  void CheckClassBadges(Character& citizen);
  // At a wave's end for each living citizen: first battle, the slayers, bosses, injuries, healing.
  void CheckCombatbadges(Character& citizen);
  // The player rated and shared the game: the support badge. The ids offered are kept, in order.
  void CheckGameSupportBadge(Character& citizen);
  std::vector<int> gameSupportOffers;
  // The slayers' bonus of the wave (sign 1 at its start, -1 at its end): the roster's wave alert gives it
  // to the holders and takes it back from exactly those.
  void ApplyBadgesTemporaryCombatBonuses(const std::vector<engine::Ref<CitizenStats>>& citizens, int sign);

  // Scene data or a test; the hub's otherwise.
  engine::Ref<BuildingController> buildingControl;
  engine::Ref<CitizenController> citizControl;
  engine::Ref<EnemyController> enemyControl;
};
