/*
 * Pins down the arithmetic of a unit's numbers without a scene: bonuses going on and coming off,
 * what a death removes, and which maximum is saved. Death is a cycle of BeginDeath, EndDeath and
 * Revive, and only the first BeginDeath of a cycle does the work, because taking the hit point
 * bonus out twice would shrink the maximum for good. The last test covers the numbers and stored
 * names of the citizen kinds, which must match in both directions.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/citizens/CitizenField.h"
#include "game/citizens/CitizenKind.h"
#include "game/citizens/UnitSheet.h"

namespace {

TEST(UnitSheet, DeathTakesTheHitPointBonusOutOfTheMaximumAndZeroesEveryBonusOnce) {
  struct Case {
    const char* what;
    int hp, maxHP, hpBonus, speedBonus;
    int maxAfter, hpAfter, speedRemoved;
  };
  // At full health, 120 of 120 with a bonus of 20 becomes 100 of 100, since the hit points may not
  // exceed the lowered maximum. The wounded unit keeps its 30, as that already fits under 100.
  const Case cases[] = {
      {"no bonus", 40, 100, 0, 0, 100, 40, 0},
      {"+20 HP item at full health", 120, 120, 20, 0, 100, 100, 0},
      {"+20 HP item, wounded", 30, 120, 20, 2, 100, 30, 2},
  };
  for (const Case& c : cases) {
    UnitSheet unit;
    unit.hP = c.hp;
    unit.MaxHP = c.maxHP;
    unit.HP_Bonus = c.hpBonus;
    unit.Speed_Bonus = c.speedBonus;
    unit.combat_Bonus = unit.Armor_Bonus = unit.Crafting_Bonus = unit.Farming_Bonus = 5;
    unit.baseCombatRange = 4.0f;
    unit.Combat_Distance = 9.0f;
    const UnitSheet::Death death = unit.BeginDeath();
    EXPECT_TRUE(death.started) << c.what;
    // The speed bonus is zeroed along with the others, so its old amount is handed back in the
    // result for the caller to use.
    EXPECT_EQ(death.speedBonusRemoved, c.speedRemoved) << c.what;
    EXPECT_TRUE(unit.dead && unit.dieprocess) << c.what;
    EXPECT_EQ(unit.MaxHP, c.maxAfter) << c.what;
    // SavedMaxHP leaves the bonus out. With the bonus now 0 it equals MaxHP, so the 20 is not
    // subtracted a second time.
    EXPECT_EQ(unit.SavedMaxHP(), c.maxAfter) << c.what;
    EXPECT_EQ(unit.hP, c.hpAfter) << c.what;
    EXPECT_EQ(unit.combat_Bonus + unit.Armor_Bonus + unit.HP_Bonus + unit.Speed_Bonus + unit.Crafting_Bonus +
                  unit.Farming_Bonus,
              0)
        << c.what;
    // The reach of 9 falls back to the base range of 4.
    EXPECT_FLOAT_EQ(unit.Combat_Distance, 4.0f) << c.what;

    // A second death while the first runs changes nothing but the flag.
    unit.HP_Bonus = 7;
    unit.dead = false;
    EXPECT_FALSE(unit.BeginDeath().started) << c.what;
    EXPECT_TRUE(unit.dead) << c.what;
    // The bonus was set to 7 before the second call, so a repeated death would have lowered the
    // maximum by 7.
    EXPECT_EQ(unit.MaxHP, c.maxAfter) << c.what;

    // Nor does one whose figure was put away: only a revival gives it a death again.
    unit.EndDeath();
    // EndDeath has cleared dieprocess, as the next check shows, so that flag alone cannot be what
    // refuses a new death.
    EXPECT_FALSE(unit.BeginDeath().started) << c.what << ": a unit put away does not die again";
    EXPECT_FALSE(unit.dieprocess) << c.what;

    unit.Revive();
    EXPECT_FALSE(unit.dead || unit.dieprocess) << c.what;
    // Revival fills the hit points up to the maximum: the wounded unit, at 30 when it died, comes
    // back with 100.
    EXPECT_EQ(unit.hP, c.maxAfter) << c.what;
    EXPECT_TRUE(unit.BeginDeath().started) << c.what << ": a revived unit dies again in full";
  }
}

// Each bonus number of the item catalogue raises its own field by the amount, hit points the maximum with
// it; taking the same amount off gives the unit back as it was; damage and unknown numbers change nothing.
TEST(UnitSheet, AnEquipmentBonusRaisesItsOwnFieldAndComesOffWhole) {
  struct Case {
    int bonus;
    int UnitSheet::*field;  // nullptr: nothing changes
  };
  const Case cases[] = {{0, &UnitSheet::HP_Bonus},          {1, &UnitSheet::combat_Bonus},
                        {2, nullptr},                       {3, &UnitSheet::Armor_Bonus},
                        {4, &UnitSheet::Speed_Bonus},       {5, &UnitSheet::Leadership_Bonus},
                        {6, &UnitSheet::Farming_Bonus},     {7, &UnitSheet::Fishing_Bonus},
                        {8, &UnitSheet::Gathering_Bonus},   {9, &UnitSheet::Mining_Bonus},
                        {10, &UnitSheet::Trading_Bonus},    {11, &UnitSheet::Crafting_Bonus},
                        {12, nullptr},                      {-1, nullptr}};
  // Every case looks at all of these fields, so an amount that lands in a wrong field fails too.
  int UnitSheet::*const every[] = {&UnitSheet::HP_Bonus,        &UnitSheet::combat_Bonus,   &UnitSheet::Armor_Bonus,
                                   &UnitSheet::Speed_Bonus,     &UnitSheet::Leadership_Bonus, &UnitSheet::Farming_Bonus,
                                   &UnitSheet::Fishing_Bonus,   &UnitSheet::Gathering_Bonus, &UnitSheet::Mining_Bonus,
                                   &UnitSheet::Trading_Bonus,   &UnitSheet::Crafting_Bonus, &UnitSheet::MaxHP,
                                   &UnitSheet::hP};
  for (const Case& c : cases) {
    UnitSheet unit;
    unit.MaxHP = 100;
    unit.hP = 60;
    unit.AddEquipmentBonus(c.bonus, 5);
    for (int UnitSheet::*f : every) {
      // The start values are 100, 60 and 0, and only the case's own field gains 5. Bonus 0 also
      // lifts the maximum to 105, but the current hit points stay at 60: putting on an item does
      // not heal.
      int expected = f == &UnitSheet::MaxHP ? 100 : f == &UnitSheet::hP ? 60 : 0;
      if (f == c.field || (c.bonus == 0 && f == &UnitSheet::MaxHP)) expected += 5;
      EXPECT_EQ(unit.*f, expected) << "bonus " << c.bonus;
    }
    unit.AddEquipmentBonus(c.bonus, -5);
    EXPECT_EQ(unit.MaxHP, 100) << "bonus " << c.bonus;
    // The maximum has its own check above, since it returns to 100 and not to 0; the hit points
    // are left out because they start at 60.
    for (int UnitSheet::*f : every)
      if (f != &UnitSheet::MaxHP && f != &UnitSheet::hP) EXPECT_EQ(unit.*f, 0) << "bonus " << c.bonus;
  }
  EXPECT_FLOAT_EQ(UnitSheet::AgentSpeed(5), 4.5f);
  EXPECT_FLOAT_EQ(UnitSheet::RunSpeed(5), 2.0f);
}

TEST(UnitSheet, SavedMaximumLeavesTheBonusOutWhileAlive) {
  UnitSheet unit;
  unit.MaxHP = 120;
  unit.HP_Bonus = 20;
  // 120 with a bonus of 20 is saved as 100.
  EXPECT_EQ(unit.SavedMaxHP(), 100);
}

TEST(UnitSheet, DefaultReachByKindAndWeapon) {
  struct Case {
    const char* kind;
    int weapon;
    float reach;
  };
  // A boss reaches 8 whatever its weapon. For the others the weapon number decides: 0 and 1 give
  // 3.5, 2 and 3 give 40.
  for (const Case& c : {Case{"BOSS", 0, 8.0f}, Case{"BOSS", 3, 8.0f}, Case{"Soldier", 0, 3.5f},
                        Case{"Soldier", 1, 3.5f}, Case{"Ranger", 2, 40.0f}, Case{"Wizard", 3, 40.0f}})
    EXPECT_FLOAT_EQ(UnitSheet::DefaultReach(c.kind, c.weapon), c.reach) << c.kind << " " << c.weapon;
}

TEST(CitizenKind, EveryMemberKeepsItsNumberAndItsStoredName) {
  ASSERT_EQ(CitizenKindCount, 114);
  // Walks 0 to 113 and back through the name. An empty name would mean a gap in the table, and two
  // kinds sharing a name would fail the way back for one of them.
  for (int i = 0; i < CitizenKindCount; ++i) {
    const auto kind = static_cast<CitizenKind>(i);
    const std::string_view name = CitizenKindName(kind);
    ASSERT_FALSE(name.empty()) << i;
    EXPECT_EQ(CitizenKindFromName(name), kind) << name;
  }
  struct Case {
    CitizenKind kind;
    int number;
    const char* name;
  };
  // Fixed numbers at both ends and in between: a member inserted in the middle would shift all
  // those after it, which the round trip above cannot notice.
  for (const Case& c : {Case{CitizenKind::King, 0, "King"}, Case{CitizenKind::PrisionGuard, 17, "PrisionGuard"},
                        Case{CitizenKind::none, 30, "none"}, Case{CitizenKind::Templar, 31, "Templar"},
                        Case{CitizenKind::AbyssWorm, 32, "AbyssWorm"}, Case{CitizenKind::SlimeKing, 107, "SlimeKing"},
                        Case{CitizenKind::Witch, 108, "Witch"}, Case{CitizenKind::Zombie, 113, "Zombie"}}) {
    EXPECT_EQ(static_cast<int>(c.kind), c.number) << c.name;
    EXPECT_EQ(CitizenKindName(c.kind), c.name);
  }
  // 114 is one past the last kind and gives an empty name. The other way round, an unknown name
  // gives no value, and the lower-case spelling is not accepted.
  EXPECT_EQ(CitizenKindName(static_cast<CitizenKind>(114)), "");
  EXPECT_EQ(CitizenKindFromName("BOSS"), std::nullopt);
  EXPECT_EQ(CitizenKindFromName("farmer"), std::nullopt);
  EXPECT_EQ(static_cast<int>(CitizenField::Dead), 14);
}

}  // namespace
