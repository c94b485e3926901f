/*
 * Settles fights by arithmetic on two unit sheets: Raw makes the damage roll, and Strike, Splash
 * and Area scale it and weigh it against the target's hit points. The remaining functions choose a
 * target, measure reach and sort kills.
 */
#include "game/combat/CombatRules.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/citizens/UnitSheet.h"

namespace {

// An empty range falls back to the engine's random source; a supplied one makes rolls repeatable.
int Draw(const CombatRules::RandomRange& range, int min, int maxExclusive) {
  return range ? range(min, maxExclusive) : engine::Random::Range(min, maxExclusive);
}

// The miss test comes first, so 0 damage against 0 hit points is a miss, not a kill.
CombatRules::Roll Judge(int damage, int targetHP) {
  if (damage <= 0) return {damage, CombatRules::Outcome::Miss};
  return {damage, damage >= targetHP ? CombatRules::Outcome::Kill : CombatRules::Outcome::Hit};
}

}  // namespace

// The attacker draws first: separate statements fix that order for a supplied range. With 40 + 60
// + 5 against 30 + 50 + 0 and armour 10, the roll is 15.
int CombatRules::Raw(const UnitSheet& attacker, const UnitSheet& target, const RandomRange& range) {
  const int own = attacker.combat + Draw(range, 0, 100) + attacker.combat_Bonus;
  return own - target.combat - Draw(range, 0, 100) - target.combat_Bonus - target.Armor_Bonus;
}

CombatRules::Roll CombatRules::Strike(const UnitSheet& attacker, const UnitSheet& target, const RandomRange& range) {
  return Judge(Raw(attacker, target, range), target.hP);
}

CombatRules::Roll CombatRules::Splash(const UnitSheet& attacker, const UnitSheet& target, const RandomRange& range) {
  return Judge(Raw(attacker, target, range) / 5, target.hP);
}

CombatRules::Roll CombatRules::Area(const UnitSheet& attacker, const UnitSheet& target, const RandomRange& range) {
  const int value = Raw(attacker, target, range);
  const int damage = value / 5;
  // A raw roll of 5 lands for 1; a roll of 3 gives 0, which still reaches a target at 0 hit
  // points.
  if (value > 4 || damage >= target.hP) return {damage, damage >= target.hP ? Outcome::Kill : Outcome::Hit};
  return {damage, Outcome::Miss};
}

std::optional<std::size_t> CombatRules::ChooseTarget(const std::vector<Candidate>& candidates) {
  std::optional<std::size_t> nearest;
  // Distances are squared, so this stands for 1,000 units.
  float best = 1000000.0f;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (!candidates[i]) continue;
    const float d = *candidates[i];
    // List order beats nearness here: of 200, 14 and 3 the second is chosen.
    if (d < 15.0f) return i;
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  return nearest;
}

float CombatRules::MeleeReach(float baseCombatRange, bool targetIsBoss, float targetScaleX, float targetAgentRadius) {
  float reach = baseCombatRange;
  if (targetIsBoss) reach += targetScaleX * targetAgentRadius * 1.5f;
  return std::min(reach, 10.0f);
}

bool CombatRules::SkillProgress(int& defeatedEnemies) {
  if (defeatedEnemies < 10) return false;
  defeatedEnemies = 0;
  return true;
}

std::optional<CombatRules::RaceCounter> CombatRules::CounterOf(std::string_view race) {
  if (race == "Human") return RaceCounter::Humans;
  if (race == "Orc") return RaceCounter::Orcs;
  if (race == "Undead") return RaceCounter::Undeads;
  if (race == "Beast") return RaceCounter::Beasts;
  if (race == "WaterDwellers") return RaceCounter::SeaDwellers;
  return std::nullopt;
}
