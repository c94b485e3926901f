/*
 * Checks when badges are granted to citizens and what they are worth. A citizen's record holds the
 * counters and the badge flags; a check reads its condition, sets the flag and adds the bonus to
 * the skills, and the flag then keeps the bonus from being added again. Skills and record are
 * saved apart, so a reload must bring back both. Bonuses for a wave are kept in a separate value
 * that is given with 1 and taken back with -1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/citizens/BadgesController.h"
#include "game/citizens/CitizenController.h"
#include "game/kingdom/KingdomFixture.h"

namespace {

using Badge = BadgesController::BadgesType;
using SQL::Tablas::PlayerCitizenRecord;
using SQL::Tablas::Playercitizens;

// The badges on the first slot's roster (the King, Id 1, and a farmer, Id 2).
class BadgesTest : public kingdomtest::KingdomScene {
 protected:
  CitizenStats* Citizen(int id, const std::string& kind, int level, int maxHP = 100) {
    CitizenStats* c = AddCitizen(id, kind, "Wat", level);
    c->SetMaxHP(maxHP);
    c->SetHP(maxHP);
    return c;
  }
  // Flag gives a pointer to the badge's field in the record, and null for a number outside the
  // badges; here b is a named badge, so the pointer is dereferenced directly.
  static bool Holds(CitizenStats& c, Badge b) { return *BadgesController::Flag(c.record, static_cast<int>(b)); }
};

// More than 200 of a resource and the skill at 30; the training field's badge wants combat above 40 at a
// building of kind 10.
TEST_F(BadgesTest, ResourceBadgesNeedTheirThresholds) {
  struct Case {
    int food, farming;
    bool earned;
  };
  int id = 2;
  // Each limit is tried on its own: 200 food fails though farming is 30, and farming 29 fails
  // though food is 201.
  for (const Case& c : {Case{200, 30, false}, Case{201, 29, false}, Case{201, 30, true}}) {
    CitizenStats* farmer = Citizen(id++, "Farmer", 10);
    farmer->record.FoodObtained = c.food;
    farmer->SetFarming(c.farming);
    badges->CheckResourcesBadges(*farmer);
    EXPECT_EQ(Holds(*farmer, Badge::FarmingBadge), c.earned) << c.food << " food, farming " << c.farming;
    // A granted badge adds 20 to the skill that earned it, so 30 becomes 50.
    EXPECT_EQ(farmer->Farming(), c.farming + (c.earned ? 20 : 0));
    EXPECT_FALSE(Holds(*farmer, Badge::FishingBadge));
  }
  BuildingStats* field = AddBuilding(10);
  field->id = 8;
  BuildingStats* farm = AddBuilding(3);
  farm->id = 9;
  struct Training {
    int work, combat;
    bool earned;
  };
  // Building 8 is of kind 10 and building 9 of kind 3, so combat 41 earns the badge at the first
  // and not at the second.
  for (const Training& t : {Training{8, 40, false}, Training{9, 41, false}, Training{8, 41, true}}) {
    CitizenStats* soldier = Citizen(id++, "Soldier", 10);
    soldier->SetWorkBuilding(t.work);
    soldier->SetCombat(t.combat);
    badges->CheckResourcesBadges(*soldier);
    EXPECT_EQ(Holds(*soldier, Badge::TrainingBadge), t.earned) << "building " << t.work << ", combat " << t.combat;
  }
}

// The class badge at level exactly 50 by kind (a soldier's +10 leadership, combat and maximum with its hit
// points; a thief's +10 combat; a farmer none); the veteran's from 76, once.
TEST_F(BadgesTest, ClassBadgesAtFiftyAndTheVeteransOnce) {
  CitizenStats* soldier = Citizen(2, "Soldier", 50);
  badges->CheckClassBadges(*soldier);
  EXPECT_TRUE(Holds(*soldier, Badge::WarriorBadge));
  EXPECT_EQ(soldier->Leadership(), 10);
  EXPECT_EQ(soldier->Combat(), 10);
  EXPECT_EQ(soldier->GetMaxHP(), 110);
  EXPECT_EQ(soldier->HP(), 110);
  CitizenStats* thief = Citizen(3, "Thief", 50);
  badges->CheckClassBadges(*thief);
  EXPECT_TRUE(Holds(*thief, Badge::ThiefBadge));
  EXPECT_EQ(thief->Combat(), 10);
  CitizenStats* farmer = Citizen(4, "Farmer", 50);
  // Level 51 is past the exact match, so this soldier gets nothing.
  CitizenStats* late = Citizen(5, "Soldier", 51);
  badges->CheckClassBadges(*farmer);
  badges->CheckClassBadges(*late);
  EXPECT_EQ(farmer->Combat() + farmer->Leadership() + late->Combat(), 0);
  EXPECT_EQ(farmer->GetMaxHP(), 100);

  CitizenStats* veteran = Citizen(6, "Farmer", 75);
  badges->CheckClassBadges(*veteran);
  EXPECT_FALSE(Holds(*veteran, Badge::VeteranBadge));
  veteran->SetLevel(76);
  badges->CheckClassBadges(*veteran);
  veteran->SetLevel(77);
  badges->CheckClassBadges(*veteran);
  // One grant, given at 76 and not repeated at 77: 20 combat, and 30 on top of the maximum of 100.
  EXPECT_EQ(veteran->Combat(), 20);
  EXPECT_EQ(veteran->GetMaxHP(), 130);
}

// The battle badges at their thresholds, each granted once however often its condition holds.
TEST_F(BadgesTest, CombatBadgesAtTheirThresholdsAndNeverTwice) {
  struct Case {
    // A pointer to the record's counter, so that one loop can set a different field in each case
    // through .* below.
    int PlayerCitizenRecord::*counter;
    int below, at;
    Badge badge;
    int combat, maximum;
  };
  const Case cases[] = {
      {&PlayerCitizenRecord::DefeatedEnemies, 0, 1, Badge::FirstBattleBadge, 5, 0},
      {&PlayerCitizenRecord::DefeatedHumans, 30, 31, Badge::HumanSlayerBadge, 10, 0},
      {&PlayerCitizenRecord::DefeatedOrcs, 30, 31, Badge::OrcSlayergBadge, 10, 0},
      {&PlayerCitizenRecord::DefeatedUndeads, 30, 31, Badge::UndeadSlayerBadge, 10, 0},
      {&PlayerCitizenRecord::DefeatedBeasts, 30, 31, Badge::BeastSlayerBadge, 10, 0},
      {&PlayerCitizenRecord::DefeatedSeaDwellers, 30, 31, Badge::SeaDwellersSlayerBadge, 10, 0},
      {&PlayerCitizenRecord::DefeatedBosses, 0, 1, Badge::BossSlayerBadge, 20, 0},
      {&PlayerCitizenRecord::Injuries, 60, 61, Badge::InjuriesBadge, 0, 20},
      {&PlayerCitizenRecord::TimesHealed, 50, 51, Badge::HealingBadge, 0, 20},
  };
  int id = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.badge));
    CitizenStats* fighter = Citizen(id++, "Soldier", 10);
    fighter->record.*c.counter = c.below;
    badges->CheckCombatbadges(*fighter);
    EXPECT_FALSE(Holds(*fighter, c.badge));
    fighter->record.*c.counter = c.at;
    badges->CheckCombatbadges(*fighter);
    // The second call finds the flag set; were the bonus added again, the first case would show 10
    // combat, not 5.
    badges->CheckCombatbadges(*fighter);
    EXPECT_TRUE(Holds(*fighter, c.badge));
    EXPECT_EQ(fighter->Combat(), c.combat);
    EXPECT_EQ(fighter->GetMaxHP(), 100 + c.maximum);
  }
  CitizenStats* supporter = Citizen(id, "Farmer", 1);
  badges->CheckGameSupportBadge(*supporter);
  badges->CheckGameSupportBadge(*supporter);
  EXPECT_EQ(supporter->Combat(), 10);
  EXPECT_EQ(supporter->GetMaxHP(), 120);
  // Neither number names a badge: the bonus call must leave the citizen alone, so combat stays at
  // 10.
  for (const int outside : {-1, 30}) {
    BadgesController::ApplyBadgesBonuses(*supporter, outside);
    EXPECT_EQ(BadgesController::Flag(supporter->record, outside), nullptr);
  }
  EXPECT_EQ(supporter->Combat(), 10);
}

// The 31st orc earns the slayer's badge at the wave's end; the next orc wave gives its holders 15 more
// combat, a boss wave none, the King never, and the end takes back exactly what was given.
TEST_F(BadgesTest, TheOrcSlayerFightsHarderThroughOrcWavesOnly) {
  CitizenStats* king = Citizen(1, "King", 10);
  king->record.DefeatedOrcs = 40;
  king->record.OrcSlayergBadge = true;
  CitizenStats* slayer = Citizen(2, "Soldier", 10);
  CitizenStats* other = Citizen(3, "Soldier", 10);
  slayer->record.DefeatedOrcs = 31;
  other->record.DefeatedOrcs = 30;
  // The calm after a wave is what runs the badge checks here; 31 orcs is over the limit of 30, and
  // 30 is not.
  citizens->GeneralCalm();
  EXPECT_TRUE(Holds(*slayer, Badge::OrcSlayergBadge));
  EXPECT_FALSE(Holds(*other, Badge::OrcSlayergBadge));
  EXPECT_FALSE(Holds(*slayer, Badge::FirstBattleBadge)) << "no enemy defeated counted";
  const int combat = slayer->Combat();

  enemies->waveFaction = 1;
  // Wave 3 is an ordinary orc wave and wave 20 a boss wave of the same faction.
  for (const int wave : {3, 20}) {
    enemies->waveNum = wave;
    badges->ApplyBadgesTemporaryCombatBonuses(citizens->citizenList, 1);
    EXPECT_EQ(slayer->Combat_Bonus(), wave == 20 ? 0 : 15) << "wave " << wave;
    EXPECT_EQ(other->Combat_Bonus(), 0);
    EXPECT_EQ(king->Combat_Bonus(), 0);
    badges->ApplyBadgesTemporaryCombatBonuses(citizens->citizenList, -1);
    EXPECT_EQ(slayer->Combat_Bonus(), 0);
  }
  enemies->waveFaction = 0;
  enemies->waveNum = 4;
  badges->ApplyBadgesTemporaryCombatBonuses(citizens->citizenList, 1);
  EXPECT_EQ(slayer->Combat_Bonus(), 0) << "an undead wave";
  // After the bonuses given and taken back for the orc waves, nothing is left behind in the skill.
  EXPECT_EQ(slayer->Combat(), combat);
}

// A badge and its bonus are saved with the citizen: loaded again, the skill holds the bonus and the
// badge is not given a second time.
TEST_F(BadgesTest, ABadgeAndItsBonusSurviveAReload) {
  citizens->citizenData = std::make_shared<std::vector<Playercitizens>>(
      database->GetTable<Playercitizens>("Playercitizens"));
  CitizenStats* farmer = Citizen(2, "Soldier", 50);
  farmer->record.Id = 2;
  badges->CheckClassBadges(*farmer);
  citizens->UpdateCitizenInfo(*farmer);

  const Playercitizens row = SavedCitizen(2);
  PlayerCitizenRecord record;
  for (const auto& r : database->GetTable<PlayerCitizenRecord>("PlayerCitizenRecord"))
    if (r.Id == 2) record = r;
  EXPECT_TRUE(record.WarriorBadge);
  CitizenStats* loaded = AddCitizen(3, "Soldier");
  CitizenController::FillFromRow(*loaded, row);
  // FillFromRow restores the skills from the citizen's row; the badge flags sit in another table
  // and are put back here, before the check that depends on them.
  loaded->record = record;
  EXPECT_EQ(loaded->Combat(), 10);
  EXPECT_EQ(loaded->GetMaxHP(), 110);
  // With the flag already set the check adds nothing; a second grant would take combat from 10 to
  // 20.
  badges->CheckClassBadges(*loaded);
  EXPECT_EQ(loaded->Combat(), 10);
}

}  // namespace
