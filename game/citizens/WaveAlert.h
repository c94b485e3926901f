#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace SQL::Tablas {
struct PlayerCitizenRecord;
}
struct CitizenCommands;
class AccessDb;
class BadgesController;
class CitizenStats;
class EnemyController;
class GameController;

// The roster's wave start and end: the standing commands put each citizen in its attitude and on its
// mount, every citizen is alerted, and the slayers of the wave's faction fight with a bonus, which the
// wave's end takes back from exactly those who got it.
class WaveAlert {
 public:
  // A command's level at which it acts: at most 999 is a level, 1000 or more (or no row) is off.
  static constexpr int Off = 1000;
  static bool Active(int level) { return level <= 999; }
  // A command's value among the slot's rows; Off without a row.
  static int CommandValue(const std::vector<CitizenCommands>& rows, std::string_view id);
  // Whether a citizen changes its attitude: at level `x` or more it is a combatant, below it not.
  static bool ChangesAttitude(int x, int level, bool combatant) { return Active(x) && (level >= x) != combatant; }
  // Whether a citizen mounts at the wave's start: level `m` or more, a mount of its own, not riding.
  static bool Mounts(int m, int level, bool hasMount, bool mounted) {
    return Active(m) && level >= m && hasMount && !mounted;
  }
  // The slayer badge of a wave's faction (0 undead, 1 orcs, 2 humans, 3 beasts, 4 water dwellers).
  static bool HoldsSlayerBadge(const SQL::Tablas::PlayerCitizenRecord& record, int faction);
  static constexpr int SlayerBonus = 15;

  void TakeHub(const GameController& hub, const std::vector<engine::Ref<CitizenStats>>& citizens);
  // The roster's living list and the invasion, without the slot's commands (all off).
  void Wake(const std::vector<engine::Ref<CitizenStats>>& citizens, EnemyController* enemies);

  // The wave's start (a boss fight reads only its own command for the attitude).
  void GeneralAlert(bool bossfight);
  // The wave's end: the bonus taken back, each citizen calmed down and its combat badges checked.
  void GeneralCalm();
  // A citizen dying loses its bonuses with its life: the wave's end takes nothing from it.
  void Forget(int citizenId);

  // The slayer bonus of a wave (none on every tenth) to the citizens after the King; who got it is kept.
  void GiveSlayerBonus(const std::vector<engine::Ref<CitizenStats>>& citizens, int waveNum, int faction);
  void TakeSlayerBonus(const std::vector<engine::Ref<CitizenStats>>& citizens);
  const std::vector<int>& slayerBonusIds() const { return slayerBonusIds_; }

 private:
  const std::vector<engine::Ref<CitizenStats>>* citizens_ = nullptr;
  engine::Ref<AccessDb> dBAccess;
  engine::Ref<EnemyController> enemyControl;
  engine::Ref<BadgesController> badges;
  std::vector<int> slayerBonusIds_;
};
