#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class UnitSheet;

// A fight's numbers, with no scene: the damage roll of a strike and of a stray projectile, whom a
// citizen chooses to attack, a melee unit's reach against its target, the flee test and the combat
// skill a unit grows by its kills.
class CombatRules {
 public:
  // (minimum, maximum exclusive) -> a whole number in that range; the game's random source by default.
  using RandomRange = std::function<int(int, int)>;

  enum class Outcome { Miss, Hit, Kill };
  struct Roll {
    int damage = 0;
    Outcome outcome = Outcome::Miss;
  };
  // The raw roll of `attacker` against `target`: each side's combat, bonus and a draw of 0 to 99, the
  // target's armour against it.
  static int Raw(const UnitSheet& attacker, const UnitSheet& target, const RandomRange& range = {});
  // A strike: a kill when it reaches the target's hit points, a hit from 1, a miss at 0 or less.
  static Roll Strike(const UnitSheet& attacker, const UnitSheet& target, const RandomRange& range = {});
  // A stray projectile striking another unit: the raw roll divided by 5 (toward zero), a kill when it
  // reaches the hit points, a hit from 1, else a miss.
  static Roll Splash(const UnitSheet& attacker, const UnitSheet& target, const RandomRange& range = {});
  // A strike area's roll: a fifth of the raw roll (toward zero), landing when the raw roll is above 4 or
  // the fifth reaches the hit points (a unit at 0 takes a hit of 0), else a miss.
  static Roll Area(const UnitSheet& attacker, const UnitSheet& target, const RandomRange& range = {});

  // A candidate target: its squared distance to the chooser, or nothing when it is dead or its place
  // cannot be read.
  using Candidate = std::optional<float>;
  // The first candidate closer than √15 in list order, else the nearest below 1,000 units; nothing with
  // none.
  static std::optional<std::size_t> ChooseTarget(const std::vector<Candidate>& candidates);

  // A melee unit's reach against its target: its base reach, plus against a boss 1.5 times the boss's
  // horizontal scale times its agent's radius, at most 10.
  static float MeleeReach(float baseCombatRange, bool targetIsBoss, float targetScaleX, float targetAgentRadius);

  // The mounts' share of a unit's reach: a rider adds its own mount's reach, a unit on foot facing a
  // rider the rider's mount's (each 0 on foot); a boss adds neither.
  static float WithMounts(float reach, bool unitIsBoss, float ownMountReach, float targetMountReach) {
    if (unitIsBoss) return reach;
    return reach + (ownMountReach > 0.0f ? ownMountReach : targetMountReach);
  }

  // The flee test after a hit: `limit` times the maximum hit points in whole hundreds reaches the hit
  // points left (a maximum below 100 never flees).
  static bool Flees(int limit, int maxHP, int hP) { return limit * (maxHP / 100) >= hP; }

  // A kill counted: every tenth resets the count and raises the combat skill by one.
  static bool SkillProgress(int& defeatedEnemies);

  // The lifetime counter a kill of a unit of that race adds to; nothing for another race.
  enum class RaceCounter { Humans, Orcs, Undeads, Beasts, SeaDwellers };
  static std::optional<RaceCounter> CounterOf(std::string_view race);
};
