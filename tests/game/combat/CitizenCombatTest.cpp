#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/combat/WaveScene.h"

namespace {

using combattest::WaveScene;

// A citizen of the player's (with its record) against enemies of a wave under way.
class CitizenCombatTest : public WaveScene {
 protected:
  void SetUp() override {
    WaveScene::SetUp();
    enemies->kingdomUnderAttack = true;
    fighter = AddCitizen(5, "Soldier");
    fighter->record.Id = 5;
    fighter->SetHP(150);
    fighter->SetMaxHP(150);
    fighter->combatAttitude = true;
    fighter->enemyControl = enemies;
  }
  EnemyStats* Enemy(const engine::Vector3& at, const std::string& race = "Orc", const std::string& kind = "OrcSoldier") {
    auto* figure = Figure("Enemy" + kind);
    figure->SetActive(true);
    auto* unit = figure->GetComponent<EnemyStats>();
    unit->transform()->SetPosition(at);
    unit->SetRace(race);
    unit->SetKind(kind);
    unit->SetHP(40);
    unit->SetMaxHP(40);
    enemies->enemyList.emplace_back(unit);
    return unit;
  }
  CitizenStats* fighter = nullptr;
};

TEST_F(CitizenCombatTest, TheFirstEnemyWithinRootFifteenIsChosenAndAHugeBossIsReachedFromTenAtMost) {
  Enemy({50, 0, 0});
  EnemyStats* near = Enemy({3, 0, 0});
  Enemy({1, 0, 0});
  fighter->GetCombatTarget();
  EXPECT_EQ(fighter->combat_target.get(), near) << "the first close one in list order, not the nearest";
  EXPECT_FLOAT_EQ(fighter->unit.Combat_Distance, 3.5f);

  enemies->enemyList.clear();
  EnemyStats* boss = Enemy({40, 0, 0}, "Beast", "BOSS");
  boss->transform()->SetLocalScale({6, 6, 6});
  boss->agent->radius = 2.0f;
  fighter->GetCombatTarget();
  EXPECT_EQ(fighter->combat_target.get(), boss);
  EXPECT_FLOAT_EQ(fighter->unit.Combat_Distance, 10.0f);

  boss->SetDead(true);
  fighter->GetCombatTarget();
  EXPECT_EQ(fighter->combat_target, nullptr) << "the dead are passed over";
}

TEST_F(CitizenCombatTest, AKillCountsInEveryCounterBeforeTheHitAndEveryTenthTeachesACombatPoint) {
  fighter->SetCombat(1000);  // every roll kills
  fighter->defeatedEnemies = 9;
  EnemyStats* boss = Enemy({1, 0, 0}, "Orc", "BOSS");
  EnemyStats* next = Enemy({2, 0, 0});
  boss->SetInvulnerable(true);
  fighter->combat_target = boss;
  fighter->SetTargetReached(true);
  fighter->AttackResult();

  EXPECT_EQ(fighter->record.DefeatedEnemies, 1);
  EXPECT_EQ(fighter->record.DefeatedOrcs, 1);
  EXPECT_EQ(fighter->record.DefeatedBosses, 1);
  EXPECT_EQ(fighter->record.DefeatedHumans, 0);
  EXPECT_EQ(boss->HP(), 40) << "kept as it is: an invulnerable target's kill still counts";
  EXPECT_EQ(fighter->Combat(), 1001) << "the tenth kill";
  EXPECT_EQ(fighter->defeatedEnemies, 0);
  EXPECT_EQ(enemies->floatingTexts.Of("Bonus").back(), "+1 " + citizens->combatText);
  EXPECT_EQ(fighter->combat_target.get(), boss) << "the first within reach again, listed first";

  enemies->enemyList.erase(enemies->enemyList.begin());
  fighter->combat_target = next;
  fighter->SetTargetReached(true);
  fighter->AttackResult();
  EXPECT_EQ(next->HP(), 0);
  EXPECT_TRUE(next->Dead());
  EXPECT_EQ(fighter->record.DefeatedEnemies, 2);

  // A stray shot counts nothing.
  EnemyStats* stray = Enemy({4, 0, 0});
  fighter->AttackToEnemy(stray);
  EXPECT_EQ(stray->HP(), 0);
  EXPECT_EQ(fighter->record.DefeatedEnemies, 2);
}

TEST_F(CitizenCombatTest, HitsCountInjuriesAFighterFleesBelowItsShareOnlyFromAWholeHundredAndHealsAlwaysCount) {
  fighter->FleeIfLowHP = true;
  fighter->HPLimitToFlee = 30;
  fighter->GetHit(100);
  EXPECT_EQ(fighter->HP(), 50);
  EXPECT_TRUE(fighter->combatAttitude) << "50 is above 30 x 1";
  fighter->GetHit(20);
  EXPECT_FALSE(fighter->combatAttitude) << "30 left: it leaves the fight";
  EXPECT_EQ(fighter->record.Injuries, 2);
  EXPECT_EQ(enemies->floatingTexts.Of("Damage"), (std::vector<std::string>{"100", "20"}));

  CitizenStats* small = AddCitizen(6, "Farmer");
  small->record.Id = 6;
  small->enemyControl = enemies;
  small->SetMaxHP(99);
  small->SetHP(10);
  small->combatAttitude = true;
  small->FleeIfLowHP = true;
  small->HPLimitToFlee = 30;
  small->GetHit(9);
  EXPECT_TRUE(small->combatAttitude) << "a maximum below 100 never flees";

  fighter->SetInvulnerable(true);
  fighter->GetHit(25);
  EXPECT_EQ(fighter->HP(), 30);
  EXPECT_EQ(enemies->floatingTexts.Of("Bonus").back(), citizens->InvulString);

  fighter->SetHP(150);
  fighter->Heal(10);
  EXPECT_EQ(fighter->HP(), 150);
  EXPECT_EQ(fighter->record.TimesHealed, 1) << "healed at full hit points still counts";
  EXPECT_EQ(enemies->floatingTexts.Of("Heal").back(), "+10");

  small->SetInvulnerable(false);
  ui->hudCalls.clear();
  small->GetHit(1000);
  EXPECT_TRUE(small->Dead());
  EXPECT_EQ(Calls("AdviseToUserSmall("), std::vector<std::string>{"AdviseToUserSmall(Wat " +
                                                                    TextOf("USER_ADVISE_DIED_COMBAT") + ")"});
}

TEST_F(CitizenCombatTest, AlertWakesTheCombatTreeAndCalmDownEndsTheFight) {
  fighter->Alert();
  EXPECT_TRUE(fighter->Fighting);
  fighter->combat_target = Enemy({1, 0, 0});
  fighter->SetTargetReached(true);
  fighter->CalmDown();
  EXPECT_FALSE(fighter->Fighting);
  EXPECT_FALSE(fighter->TargetReached());
  EXPECT_FALSE(fighter->Attacking());
  fighter->ChangeAttitude();
  EXPECT_FALSE(fighter->combatAttitude);
}

}  // namespace
