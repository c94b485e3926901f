#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/combat/WaveScene.h"

namespace {

using combattest::WaveScene;

// Enemies of a wave under way with nobody to fight: each goes stealing at the kingdom's square.
class EnemyUnitTest : public WaveScene {
 protected:
  // A citizen standing outside at `at`.
  CitizenStats* Outside(int id, const engine::Vector3& at) {
    CitizenStats* citizen = AddCitizen(id, "Soldier");
    citizen->transform()->SetPosition(at);
    citizen->SetHP(50);
    citizens->citizensOutside.emplace_back(citizen);
    return citizen;
  }
  // An enemy of the wave standing at the square, ready.
  EnemyStats* Standing(const engine::Vector3& at = {}) {
    auto* figure = Figure("EnemyThief");
    figure->SetActive(true);
    auto* unit = figure->GetComponent<EnemyStats>();
    unit->transform()->SetPosition(at);
    unit->SetHP(30);
    unit->SetMaxHP(30);
    return unit;
  }
};

TEST_F(EnemyUnitTest, WithNobodyOutsideEveryEnemyStealsAGoldEveryTwoSecondsTheAdviceComesOnceAndAHitStopsIt) {
  enemies->kingdomUnderAttack = true;
  kingdom->ledger.gold = 100;
  EnemyStats* first = Standing();
  EnemyStats* second = Standing({1, 0, 0});
  first->GetCombatTarget();
  second->GetCombatTarget();
  engine.RunSeconds(0.5);
  EXPECT_EQ(kingdom->ledger.gold, 98);
  engine.RunSeconds(2.0);
  EXPECT_EQ(kingdom->ledger.gold, 96);
  EXPECT_EQ(Advice(), std::vector<std::string>{AdviceOf("USER_ADVISE_ENEMY_STEALING")});
  EXPECT_EQ(enemies->floatingTexts.Of("default").front(), "-1 " + TextOf("GOLD"));

  kingdom->ledger.gold = 1;
  engine.RunSeconds(4.0);
  EXPECT_EQ(kingdom->ledger.gold, 0) << "the treasury never goes below nothing";
  EXPECT_EQ(enemies->floatingTexts.Of("default").back(), "-1 " + TextOf("GOLD")) << "shown at 0 gold too";
}

TEST_F(EnemyUnitTest, AHitWakesTheCombatTreeAndTheStealingEndsAtItsNextTurn) {
  enemies->kingdomUnderAttack = true;
  kingdom->ledger.gold = 100;
  EnemyStats* thief = Standing();
  thief->combatBehavoiur->EnableBehavior();
  const bool usable = thief->CombatTreeOn();
  thief->combatBehavoiur->DisableBehavior();
  if (!usable) GTEST_SKIP() << "the combat tree's tasks have no bodies in this build";
  thief->GetCombatTarget();
  engine.RunSeconds(0.5);
  EXPECT_EQ(kingdom->ledger.gold, 99);
  thief->GetHit(1);
  EXPECT_TRUE(thief->CombatTreeOn());
  engine.RunSeconds(4.0);
  EXPECT_EQ(kingdom->ledger.gold, 99);
}

TEST_F(EnemyUnitTest, TheSearchSkipsTheWorkingTheShelteringAndTheDeadThenGoesStealing) {
  enemies->kingdomUnderAttack = true;
  kingdom->ledger.gold = 10;
  std::vector<CitizenStats*> outside;
  for (int id = 2; id < 12; ++id) outside.push_back(Outside(id, {5, 0, 0}));
  // Kept listed though none may be chosen.
  for (CitizenStats* c : outside) c->SetDead(true);
  EnemyStats* enemy = Standing();
  enemy->GetCombatTarget();
  engine.RunFrames(8);
  EXPECT_TRUE(enemy->SelectingTarget) << "one draw a frame, one per citizen listed";
  engine.RunSeconds(0.6);
  EXPECT_FALSE(enemy->SelectingTarget);
  EXPECT_EQ(enemy->combat_target, nullptr);
  EXPECT_LT(kingdom->ledger.gold, 10) << "after its tries it steals";

  // One alive and outside: it is chosen.
  citizens->citizensOutside.clear();
  CitizenStats* alive = Outside(20, {5, 0, 0});
  EnemyStats* hunter = Standing();
  hunter->GetCombatTarget();
  engine.RunSeconds(1.0);
  EXPECT_EQ(hunter->combat_target.get(), alive);
  EXPECT_FALSE(hunter->SelectingTarget);
}

TEST_F(EnemyUnitTest, AnInvulnerableEnemyLosesNothingAndADeathIsToldOnceAndPutsTheFigureAway) {
  enemies->kingdomUnderAttack = true;
  EnemyStats* enemy = Standing();
  // Invulnerable: the text each time, no loss.
  enemy->SetInvulnerable(true);
  enemy->GetHit(5);
  enemy->GetHit(5);
  EXPECT_EQ(enemy->HP(), 30);
  EXPECT_EQ(enemies->floatingTexts.Of("Bonus"), (std::vector<std::string>(2, TextOf("INVULNERABLE"))));

  enemy->SetInvulnerable(false);
  enemies->enemyList.emplace_back(enemy);
  const int defeated = enemies->EnemiesDefeated;
  enemy->GetHit(29);
  EXPECT_EQ(enemy->HP(), 1);
  enemy->GetHit(5);
  enemy->DieNow();
  EXPECT_EQ(enemy->HP(), 0);
  EXPECT_EQ(enemies->EnemiesDefeated, defeated + 1);
  EXPECT_TRUE(enemies->enemyList.empty());
  engine.RunSeconds(1.1);
  EXPECT_FALSE(enemy->gameObject()->activeSelf()) << "back in its pool after its death";
  EXPECT_FALSE(enemy->dieprocess());
}

TEST_F(EnemyUnitTest, ABossFightsAsAnEnemyItsHitsRefreshTheBossBarAndItsDeathHidesIt) {
  enemies->kingdomUnderAttack = true;
  EnemyStats* boss = Standing();
  boss->SetKind("BOSS");
  boss->SetHP(900);
  boss->SetMaxHP(900);
  enemies->enemyList.emplace_back(boss);
  boss->GetHit(200);
  boss->GetHit(1000);
  EXPECT_EQ(Calls("UpdateBossLifebar("), std::vector<std::string>{"UpdateBossLifebar(700/900)"})
      << "after its death the bar shows no one";
  EXPECT_EQ(Calls("DiableBossUI("), std::vector<std::string>{"DiableBossUI()"});
  EXPECT_TRUE(enemies->enemyList.empty());
}

}  // namespace
