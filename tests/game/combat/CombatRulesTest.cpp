/*
 * Checks the rules of combat on plain values: damage and outcome of strikes and stray shots,
 * choice of a target, reach, flight and kill counters. ScriptedRange hands out prepared rolls and
 * records the ranges asked for, so a case pins the exact damage as well as the number of draws.
 * The last test needs an engine and a seen unit, because it sends a long run of texts through
 * FloatingTexts and checks what is kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/citizens/UnitSheet.h"
#include "game/combat/CombatRules.h"
#include "engine/core/Engine.h"
#include "game/combat/FloatingTexts.h"
#include "tests/game/combat/SeenUnit.h"
#include "game/combat/ScriptedRange.h"

namespace {

using combattest::From;
using combattest::ScriptedRange;
using Outcome = CombatRules::Outcome;

UnitSheet Unit(int combat, int bonus, int armour, int hP) {
  UnitSheet unit;
  unit.combat = combat;
  unit.combat_Bonus = bonus;
  unit.Armor_Bonus = armour;
  unit.hP = hP;
  return unit;
}

TEST(CombatRulesTest, AStrikeMissesHitsOrKillsAndAStrayProjectileDoesAFifthOfIt) {
  const UnitSheet attacker = Unit(40, 5, 0, 50);
  const UnitSheet target = Unit(20, 3, 2, 30);  // 40 + r1 + 5 - 20 - r2 - 3 - 2 = 20 + r1 - r2
  // A total below zero is returned as it is and marked a miss: 20 + 0 - 99 = -79, and a fifth of
  // it is -15 because the division drops towards zero. Outcome, not damage, tells whether anything
  // was hit.
  struct Case {
    int r1, r2;
    int strike;
    Outcome strikeOutcome;
    int splash;
    Outcome splashOutcome;
  };
  const Case cases[] = {
      {0, 20, 0, Outcome::Miss, 0, Outcome::Miss},
      {0, 99, -79, Outcome::Miss, -15, Outcome::Miss},
      {0, 19, 1, Outcome::Hit, 0, Outcome::Miss},     // a raw 1 is a strike's hit, a stray miss
      {9, 0, 29, Outcome::Hit, 5, Outcome::Hit},      // 29 / 5 drops the remainder
      {10, 0, 30, Outcome::Kill, 6, Outcome::Hit},    // exactly the hit points kills
      {99, 0, 119, Outcome::Kill, 23, Outcome::Hit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "r1 " << c.r1 << ", r2 " << c.r2);
    ScriptedRange strike({c.r1, c.r2});
    const auto roll = CombatRules::Strike(attacker, target, From(strike));
    EXPECT_EQ(roll.damage, c.strike);
    EXPECT_EQ(roll.outcome, c.strikeOutcome);
    // Two draws, each from 0 to 99, since the upper end is left out.
    EXPECT_EQ(strike.asked, (std::vector<std::pair<int, int>>(2, {0, 100})));
    ScriptedRange splash({c.r1, c.r2});
    const auto stray = CombatRules::Splash(attacker, target, From(splash));
    EXPECT_EQ(stray.damage, c.splash);
    EXPECT_EQ(stray.outcome, c.splashOutcome);
  }
  // A stray hit that reaches the hit points kills.
  ScriptedRange lethal({99, 0});
  // 119 / 5 = 23 equals the target's 23 hit points, so an exact match kills here too.
  EXPECT_EQ(CombatRules::Splash(attacker, Unit(20, 3, 2, 23), From(lethal)).outcome, Outcome::Kill);
}

TEST(CombatRulesTest, TheTargetIsTheFirstWithinRootFifteenElseTheNearestWithinAThousand) {
  using C = CombatRules::Candidate;
  // A candidate holds a squared distance, or nothing when it cannot be chosen. An empty one keeps
  // its place, so the result is an index into the list as given: 2 in the second case, not 1.
  struct Case {
    std::vector<C> candidates;
    std::optional<std::size_t> chosen;
  };
  const Case cases[] = {
      {{C{400.0f}, C{14.0f}, C{1.0f}}, 1},          // the first close one, not the nearest
      {{C{400.0f}, C{}, C{90.0f}, C{95.0f}}, 2},    // a dead one is skipped
      {{C{1000000.0f}, C{}}, std::nullopt},         // out of range
      {{C{999999.0f}, C{15.0f}}, 1},                // √15 itself is not close
      {{}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(CombatRules::ChooseTarget(c.candidates), c.chosen);
}

TEST(CombatRulesTest, ReachAgainstABossIsCappedFleeingNeedsAWholeHundredAndEveryTenthKillTeaches) {
  EXPECT_FLOAT_EQ(CombatRules::MeleeReach(3.5f, true, 2.0f, 1.0f), 6.5f);
  EXPECT_FLOAT_EQ(CombatRules::MeleeReach(3.5f, true, 8.0f, 2.0f), 10.0f);
  EXPECT_FLOAT_EQ(CombatRules::MeleeReach(3.5f, false, 8.0f, 2.0f), 3.5f);

  // The arguments are limit, maximum and current hit points. 30 x (150 / 100) = 30 is still
  // fleeing and 31 is not; with a maximum of 99 the threshold falls to 0.
  EXPECT_TRUE(CombatRules::Flees(30, 150, 30));
  EXPECT_FALSE(CombatRules::Flees(30, 150, 31));
  EXPECT_FALSE(CombatRules::Flees(30, 99, 1)) << "a maximum below 100 never flees";
  EXPECT_TRUE(CombatRules::Flees(30, 99, 0));

  // The counter is passed by reference and set back to 0 at ten, so a kill has to be added before
  // asking.
  int kills = 9;
  EXPECT_FALSE(CombatRules::SkillProgress(kills));
  kills = 10;
  EXPECT_TRUE(CombatRules::SkillProgress(kills));
  EXPECT_EQ(kills, 0);

  EXPECT_EQ(CombatRules::CounterOf("WaterDwellers"), CombatRules::RaceCounter::SeaDwellers);
  EXPECT_EQ(CombatRules::CounterOf("Demon"), std::nullopt);
}

// The texts of a long fight: the latest are kept in order, never all of them.
TEST(FloatingTextsTest, ALongFightKeepsItsLatestTextsOnly) {
  engine::Engine engine;
  engine::Transform* unit = engine::GameObject::Create("Unit")->transform();
  combattest::Seen(*unit);
  FloatingTexts texts;
  for (int i = 0; i < 2000; ++i) texts.DamageNumbers(std::to_string(i), unit);
  texts.Show("MISS", "Miss", unit);
  EXPECT_LE(texts.shown.size(), 2 * FloatingTexts::Kept);
  const auto damage = texts.Of("default");
  // One of the kept places may belong to the miss, hence the one less.
  ASSERT_GE(damage.size(), FloatingTexts::Kept - 1);
  EXPECT_EQ(damage.back(), "1999");
  // The texts are consecutive numbers ending in 1999, so first plus count is 2000 only without a
  // gap: 100 texts would have to start at 1900.
  EXPECT_EQ(std::stoi(damage.front()) + static_cast<int>(damage.size()), 2000) << "none lost in between";
  EXPECT_EQ(texts.Of("Miss"), std::vector<std::string>{"MISS"});
}

}  // namespace
