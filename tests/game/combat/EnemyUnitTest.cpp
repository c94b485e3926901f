/*
 * Puts enemies on the map by hand, without the wave spawner, and checks how a unit searches,
 * steals, walks, takes hits and dies. A test marks the kingdom as under attack where the behaviour
 * needs it, calls a method on the unit and steps the engine by frames or seconds, since searching,
 * stealing and walking go on over time. Results are read from the scene's shared state: the
 * kingdom's ledger, the enemy controller's list and floating texts, and the recorded advice and
 * calls.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "game/combat/CombatRules.h"
#include "game/combat/MountController.h"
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
    // The figure stays out of enemyList; a test that checks the list at a death, or wants a
    // citizen to find the enemy, adds it itself.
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
  // Each thief takes its first gold at once and the next 2 s later, so two thieves bring 100 to 98
  // by 0.5 s and to 96 by 2.5 s.
  engine.RunSeconds(0.5);
  EXPECT_EQ(kingdom->ledger.gold, 98);
  engine.RunSeconds(2.0);
  EXPECT_EQ(kingdom->ledger.gold, 96);
  EXPECT_EQ(Advice(), std::vector<std::string>{AdviceOf("USER_ADVISE_ENEMY_STEALING")});
  EXPECT_EQ(enemies->floatingTexts.Of("default").front(), "-1 " + TextOf("GOLD"));

  // With 1 gold left, both thieves still have turns at 4 s and 6 s, so four tries meet a single
  // coin.
  kingdom->ledger.gold = 1;
  engine.RunSeconds(4.0);
  EXPECT_EQ(kingdom->ledger.gold, 0) << "the treasury never goes below nothing";
  EXPECT_EQ(enemies->floatingTexts.Of("default").back(), "-1 " + TextOf("GOLD")) << "shown at 0 gold too";
}

TEST_F(EnemyUnitTest, AHitWakesTheCombatTreeAndTheStealingEndsAtItsNextTurn) {
  enemies->kingdomUnderAttack = true;
  kingdom->ledger.gold = 100;
  EnemyStats* thief = Standing();
  // A trial switch-on shows whether the tree can run here at all. It is switched off again before
  // the theft, so that the later check proves the hit turned it on.
  thief->combatBehavoiur->EnableBehavior();
  const bool usable = thief->CombatTreeOn();
  thief->combatBehavoiur->DisableBehavior();
  if (!usable) GTEST_SKIP() << "the combat tree's tasks have no bodies in this build";
  thief->GetCombatTarget();
  engine.RunSeconds(0.5);
  EXPECT_EQ(kingdom->ledger.gold, 99);
  // One point off 30 leaves the thief alive, so the stealing ends through the combat tree and not
  // through a death.
  thief->GetHit(1);
  EXPECT_TRUE(thief->CombatTreeOn());
  engine.RunSeconds(4.0);
  EXPECT_EQ(kingdom->ledger.gold, 99);
}

TEST_F(EnemyUnitTest, TheSearchSkipsTheWorkingTheShelteringAndTheDeadThenGoesStealing) {
  enemies->kingdomUnderAttack = true;
  kingdom->ledger.gold = 10;
  std::vector<CitizenStats*> outside;
  // Ten citizens make the search last ten draws, long enough to be caught half done after 8
  // frames.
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

// However often an enemy is sent stealing (its search gives up, a hit, the tree's turn), it takes one
// gold every two seconds.
TEST_F(EnemyUnitTest, AnEnemySentStealingAgainAndAgainStealsAtOneRate) {
  enemies->kingdomUnderAttack = true;
  kingdom->ledger.gold = 100;
  EnemyStats* thief = Standing();
  thief->GetCombatTarget();
  engine.RunSeconds(0.5);
  // Had each call begun a theft of its own, three would run side by side; instead the first rhythm
  // goes on and 100 - 3 leaves 97 after 4.5 s.
  thief->StealKingdomGold();
  thief->StealKingdomGold();
  engine.RunSeconds(4.0);
  EXPECT_EQ(kingdom->ledger.gold, 97) << "at 0, 2 and 4 s";
}

// An enemy's tree leaves the list in the middle of the invasion's pass (it died, maybe killed by the one
// ticked before it): every other enemy is still ticked in that pass.
TEST_F(EnemyUnitTest, ATreeLeavingTheListMidPassSkipsNoOtherEnemy) {
  enemies->kingdomUnderAttack = true;
  std::vector<engine::BehaviourTree*> trees;
  for (int i = 0; i < 4; ++i) {
    auto* tree = engine::GameObject::Create("E" + std::to_string(i))->AddComponent<engine::BehaviourTree>();
    trees.push_back(tree);
    enemies->enemyCombatBehaviours.emplace_back(tree);
  }
  std::vector<std::string> ticked;
  enemies->tick = [&](engine::BehaviourTree* tree) {
    ticked.push_back(tree->gameObject()->name());
    // E0 drops out during its own tick and the others move down one place. A pass that simply
    // stepped its index over the live list would go from E0 to E2 and miss E1.
    if (tree == trees[0]) std::erase(enemies->enemyCombatBehaviours, engine::Ref<engine::BehaviourTree>(tree));
  };
  enemies->StartCoroutine(enemies->FragmentedBehaviourCalls());
  engine.RunFrames(2);
  EXPECT_EQ(ticked, (std::vector<std::string>{"E0", "E1", "E2", "E3"}));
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
  // 30 - 29 leaves 1, so this hit must not kill. The next takes 5 from 1 and the hit points stop
  // at 0; DieNow then meets a dead enemy and must not raise the count again.
  enemy->GetHit(29);
  EXPECT_EQ(enemy->HP(), 1);
  enemy->GetHit(5);
  enemy->DieNow();
  EXPECT_EQ(enemy->HP(), 0);
  EXPECT_EQ(enemies->EnemiesDefeated, defeated + 1);
  EXPECT_TRUE(enemies->enemyList.empty());
  // The figure is given 1.1 s to be put away. The death flag has to be down by then too, because
  // the pool hands figures out again.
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
  // 900 - 200 leaves 700, so the first hit refreshes the bar. The second is fatal and hides the
  // bar in place of a refresh, which is why each call is recorded once.
  boss->GetHit(200);
  boss->GetHit(1000);
  EXPECT_EQ(Calls("UpdateBossLifebar("), std::vector<std::string>{"UpdateBossLifebar()"})
      << "after its death the bar shows no one";
  EXPECT_EQ(Calls("DiableBossUI("), std::vector<std::string>{"DiableBossUI()"});
  EXPECT_TRUE(enemies->enemyList.empty());
}

TEST_F(EnemyUnitTest, AnEnemyWalksUnderTheMonitorStopsWithinItsRadiusAndGivesUpOnGroundThatDoesNotReach) {
  struct Case {
    const char* what;
    bool fighting, chasing;
    float reach;
    float radius;
  };
  // The enemy's own radius; the rest of the walk is the citizens'.
  const Case radii[] = {
      {"not fighting", false, false, 3.5f, 3.0f},
      {"chasing its target", true, true, 3.5f, 3.5f},
      {"fighting, not chasing", true, false, 3.5f, 0.5f},
  };
  for (const Case& c : radii) {
    SCOPED_TRACE(c.what);
    // The last argument is a mount's reach and is added on top: the 0.5 of a fighter that is not
    // chasing becomes 3.5 on a mount of reach 3.
    EXPECT_FLOAT_EQ(EnemyStats::ArrivalRadius(c.fighting, c.chasing, c.reach, 0.0f), c.radius);
    EXPECT_FLOAT_EQ(EnemyStats::ArrivalRadius(c.fighting, c.chasing, c.reach, 3.0f), c.radius + 3.0f) << "a rider";
  }

  EnemyStats* walker = Standing({0, 0, 0});
  engine.RunFrames(1);
  citizens->CitizenToDestination(walker, {20, 0, 0});
  EXPECT_TRUE(walker->moving && walker->running);
  EXPECT_FLOAT_EQ(walker->stopdistance, 3.0f);
  engine.RunSeconds(10.0);
  EXPECT_FALSE(walker->moving || walker->running);
  EXPECT_FALSE(walker->agent->hasPath()) << "stopped where it arrived";
  const float x = walker->transform()->position().x;
  // Stopping 3 short of x = 20 puts it near 17; the bounds leave some room on both sides.
  EXPECT_GT(x, 16.5f);
  EXPECT_LT(x, 20.5f);

  // Into the walled meadow: the path ends short, the monitor gives up; the player in order mode is
  // told, as for any unit on foot.
  citizens->movement.TakeHub(*hub, *citizens);
  input->citizenOrders = true;
  citizens->CitizenToDestination(walker, {100, 0, 100});
  engine.RunSeconds(2.0);
  EXPECT_FALSE(walker->moving || walker->running);
  EXPECT_EQ(Advice(), std::vector<std::string>{AdviceOf("CITIZEN_INVALID_DESTINATION")});
}

TEST_F(EnemyUnitTest, EveryNewDestinationEndsTheRunningMonitorAndTheSameOneKeepsIt) {
  EnemyStats* enemy = Standing({0, 0, 0});
  CitizenStats* citizen = Outside(2, {0, 0, 5});
  citizen->agent = citizen->gameObject()->AddComponent<engine::NavAgent>();
  engine.RunFrames(1);
  for (Character* unit : std::vector<Character*>{enemy, citizen}) {
    SCOPED_TRACE(unit->isEnemy ? "an enemy" : "a citizen");
    std::vector<engine::Coroutine> monitors;
    for (int step = 1; step <= 5; ++step) {
      citizens->CitizenToDestination(unit, {10.0f * static_cast<float>(step), 0, 30});
      // The handles of replaced monitors are kept, so an old monitor that outlived the next order
      // would still be counted as running.
      monitors.push_back(unit->movementMonitor);
      engine.RunFrames(2);
    }
    const auto running = std::count_if(monitors.begin(), monitors.end(), [](const auto& m) { return m.IsRunning(); });
    EXPECT_EQ(running, 1) << "one monitor, however often the unit is sent on";
    const engine::Coroutine monitor = unit->movementMonitor;
    unit->AutoStop();
    EXPECT_TRUE(unit->movementMonitor == monitor) << "the point it is heading for already";
    EXPECT_TRUE(monitor.IsRunning());
  }
}

TEST_F(EnemyUnitTest, AMountAddsItsReachByKindAndAUnitOnFootFacingARiderGainsTheRidersReach) {
  struct Kind {
    const char* objectName;
    float reach;
  };
  // A name ending in (Clone) still finds its kind, and None and Unicorn get 2, the same reach as a
  // number beyond the kinds.
  const Kind kinds[] = {{"Horse", 1.0f},          {"Griffin(Clone)", 3.0f}, {"Elephant", 3.0f},
                        {"BoneDragon", 3.0f},     {"Wasp", 3.0f},           {"Bull", 1.0f},
                        {"None", 2.0f},           {"Unicorn", 2.0f}};
  for (const Kind& k : kinds)
    EXPECT_FLOAT_EQ(MountController::MountCombatDistance(MountController::MountKindOf(k.objectName)), k.reach)
        << k.objectName;
  EXPECT_FLOAT_EQ(MountController::MountCombatDistance(static_cast<Mounts>(21)), 2.0f) << "beyond the kinds";

  struct Case {
    const char* what;
    bool boss;
    float own, target, reach;
  };
  // From a base of 3.5, a rider's own 3 gives 6.5 and the target's 1 is ignored; on foot, the
  // target's 1 gives 4.5.
  const Case cases[] = {
      {"on foot against one on foot", false, 0, 0, 3.5f},
      {"a rider adds its own mount only", false, 3, 1, 6.5f},
      {"on foot against a rider", false, 0, 1, 4.5f},
      {"a boss adds nothing", true, 3, 1, 3.5f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(CombatRules::WithMounts(3.5f, c.boss, c.own, c.target), c.reach) << c.what;

  // A citizen's choice of target counts a riding enemy's mount.
  enemies->kingdomUnderAttack = true;
  EnemyStats* rider = Standing({4, 0, 0});
  auto* horse = engine::GameObject::Create("Griffin");
  horse->AddComponent<MountStats>()->MountType = Mounts::Griffin;
  rider->Mounted = true;
  rider->ActualMount = horse;
  rider->actualMountStats = horse->GetComponent<MountStats>();
  enemies->enemyList.emplace_back(rider);
  CitizenStats* soldier = Outside(2, {0, 0, 0});
  // The soldier is on foot, so its range becomes 3.5 plus the griffin's 3, which is 6.5.
  soldier->unit.baseCombatRange = 3.5f;
  soldier->GetCombatTarget();
  ASSERT_EQ(soldier->combat_target.get(), rider);
  EXPECT_FLOAT_EQ(soldier->unit.Combat_Distance, 6.5f);
}

}  // namespace
