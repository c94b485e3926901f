/*
 * Runs whole invasions through the enemy controller: the countdown, the spawning, the kills and
 * the end with its saved row and rewards. A test starts a wave through the countdown, from the
 * saved row or with StartHumanWave, lets the engine run so that the spawner can issue enemies, and
 * kills them with GetHit. A fought wave ends when the last spawn has been issued and the last
 * enemy is gone; if a kill completes this, the wave is over before the hit returns. The end leaves
 * the result panel open, which holds back the next countdown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/ui/RichText.h"
#include "game/combat/EnemyTables.h"
#include "game/combat/WaveScene.h"
#include "game/localisation/Utf8Case.h"
#include "game/data/tables/EnemyWaves.h"
#include "game/kingdom/DifficultyController.h"

namespace {

using combattest::WaveScene;

class InvasionTest : public WaveScene {
 protected:
  SQL::Tablas::EnemyWaves SavedWave() const {
    // The table is expected to hold one row, rewritten wave after wave. An empty table fails the
    // check and gives back a default row, so front is not called on nothing.
    auto rows = database->GetTable<SQL::Tablas::EnemyWaves>("EnemyWaves");
    EXPECT_EQ(rows.size(), 1u);
    return rows.empty() ? SQL::Tablas::EnemyWaves{} : rows.front();
  }
  // Seconds until a wave is under way, at most `limit`.
  double SecondsUntilAWave(double limit) {
    double waited = 0.0;
    // Time moves in tenths, so the result can be up to a tenth late. If no wave comes it is about
    // the limit, so callers check the range or the flag.
    while (!enemies->kingdomUnderAttack && waited < limit) {
      engine.RunSeconds(0.1);
      waited += 0.1;
    }
    return waited;
  }
  void KillAll() {
    for (EnemyStats* enemy : Live()) enemy->GetHit(100000);
  }
};

TEST_F(InvasionTest, AWaveComesAboutFiveMinutesAfterTheResultPanelClosesAndNotWhileItIsOpen) {
  enemies->waveresume_closed = false;
  // 900 s is three times the usual countdown, so a clock that ran on behind the open panel would
  // have brought a wave.
  engine.RunSeconds(900.0);
  EXPECT_FALSE(enemies->kingdomUnderAttack) << "the countdown stands still while the result panel is open";
  EXPECT_EQ(enemies->waveCountdown, 0.0f);

  enemies->CloseResumePanel();
  const double waited = SecondsUntilAWave(400.0);
  // The window is the 300 s countdown with one 15 s step on either side and a second to spare.
  EXPECT_GE(waited, 285.0);
  EXPECT_LE(waited, 316.0);
  EXPECT_EQ(enemies->waveNum, 1);
}

TEST_F(InvasionTest, AWaveThatFallsDueWhileAMenuIsOpenStartsWithinAFewTenthsOfItsClosingAndMenusCountTwoThirds) {
  input->menusActive = true;
  // 300 s at 10 s per 15 s step: due after 450 s.
  engine.RunSeconds(440.0);
  // After 440 s, 29 steps are done, which makes 29 x 10 = 290, still short of 300. At 500 s the
  // wave is overdue and the open menu holds it back.
  EXPECT_FALSE(enemies->kingdomUnderAttack);
  EXPECT_LT(enemies->waveCountdown, 300.0f);
  engine.RunSeconds(60.0);
  EXPECT_FALSE(enemies->kingdomUnderAttack) << "a due wave waits for the menus";
  input->menusActive = false;
  EXPECT_LE(SecondsUntilAWave(2.0), 0.45);
  EXPECT_TRUE(enemies->kingdomUnderAttack);
}

TEST_F(InvasionTest, TheWaveShowsItsNumberFactionAndCountThenTheAlertHidesItselfEightSecondsLater) {
  // The wave box, hidden until a wave comes.
  engine::GameObject* box = engine::GameObject::Create("WaveInfo");
  box->SetActive(false);
  auto label = [box](const char* name) {
    return engine::GameObject::Create(name, box->transform())->AddComponent<engine::RichText>();
  };
  enemies->waveNumber = label("waveNumber");
  enemies->enemyFaction = label("enemyFaction");
  enemies->enemynumbers = label("enemynumbers");
  enemies->KingdomUnderAttackAlert = engine::GameObject::Create("Alert");
  enemies->KingdomUnderAttackAlert->SetActive(false);

  SQL::Tablas::EnemyWaves twelve;
  twelve.WaveNum = 12;
  data->UpdateRecord(twelve);
  kingdom->SetNCitizens(23);
  EXPECT_FALSE(box->activeSelf()) << "no wave yet";
  enemies->LoadEnemyWave();
  EXPECT_TRUE(box->activeSelf());
  EXPECT_EQ(enemies->waveNumber->text, "13");
  // The faction is drawn when the wave starts, so the expected name and colour are worked out from
  // the one drawn.
  const int drawn = enemies->waveFaction;
  const auto colour = EnemyTables::FactionColour(drawn);
  EXPECT_EQ(enemies->enemyFaction->text, Utf8Case::ToUpper(TextOf(std::string(EnemyTables::FactionKey(drawn)))));
  EXPECT_EQ(enemies->enemyFaction->color.b, colour.b);
  enemies->waveFaction = 2;
  EXPECT_TRUE(enemies->KingdomUnderAttackAlert->activeSelf());
  engine.RunFrames(1);
  EXPECT_EQ(enemies->enemynumbers->text, "22");
  engine.RunSeconds(7.5);
  EXPECT_TRUE(enemies->KingdomUnderAttackAlert->activeSelf());
  engine.RunSeconds(1.0);
  EXPECT_FALSE(enemies->KingdomUnderAttackAlert->activeSelf());
  KillAll();

  // Every tenth wave is a boss wave: the faction label reads the boss text in red.
  engine.RunSeconds(6.0);
  // A second round catches any enemy that came after the first, because this wave must be over
  // before the next is loaded.
  KillAll();
  engine.RunSeconds(6.0);
  ASSERT_FALSE(enemies->kingdomUnderAttack);
  // Both the copy in memory and the saved row are set to 9, so the next wave is the tenth from
  // either source.
  enemies->LastWave.WaveNum = 9;
  SQL::Tablas::EnemyWaves nine = SavedWave();
  nine.WaveNum = 9;
  data->UpdateRecord(nine);
  engine::LogCapture log;
  enemies->LoadEnemyWave();
  EXPECT_EQ(enemies->enemyFaction->text, "BOSS");
  EXPECT_EQ(enemies->enemyFaction->color.r, 1.0f);
  EXPECT_EQ(enemies->enemyFaction->color.g, 0.0f);
  EXPECT_EQ(enemies->waveNumber->text, "10");
}

TEST_F(InvasionTest, SixtyFourSpawnsWithNoDeathStopAtFiftyOneUntilKillsBringTheCountToFifty) {
  StartHumanWave(63, 0);  // 64 scum, 9 normal, 4 elite
  ASSERT_EQ(enemies->waveNumbersScum, 64);
  // The spawner goes on while 50 or fewer are alive: at 50 it adds one more, and at 51 it waits.
  engine.RunSeconds(5.5);
  EXPECT_EQ(enemies->enemies, 51);
  engine.RunSeconds(10.0);
  EXPECT_EQ(static_cast<int>(Live().size()), 51) << "the spawner waits while more than 50 are alive";

  const auto live = Live();
  live[0]->GetHit(100000);
  EXPECT_EQ(enemies->enemies, 50);
  // The waiting spawner is given 5.2 s to notice the free place.
  engine.RunSeconds(5.2);
  EXPECT_EQ(enemies->enemies, 51) << "one more once no more than 50 are alive";
  EXPECT_EQ(enemies->EnemiesDefeated, 1);
}

TEST_F(InvasionTest, AWaveKilledWhileSpawnsRemainGoesOnAndEndsOnceAfterItsLastEnemyWithItsRowAndRewards) {
  const int faith = kingdom->ledger.faith;
  StartHumanWave(0, 8);  // wave 1: 3 scum
  engine.RunFrames(1);
  ASSERT_EQ(enemies->enemies, 1) << "the first spawn is ready, two to come";
  // The count falls to 0 here with two spawns outstanding, so an empty map must not be taken for
  // the end.
  KillAll();
  engine.RunFrames(1);
  EXPECT_TRUE(enemies->kingdomUnderAttack) << "the spawner has not issued every spawn yet";
  EXPECT_EQ(Screens(), 0);

  engine.RunSeconds(1.0);
  ASSERT_EQ(enemies->enemies, 2);
  // These are the second and third of three, so this time the kill ends the wave at once, with no
  // frame run before the checks.
  KillAll();
  EXPECT_FALSE(enemies->kingdomUnderAttack);
  EXPECT_EQ(enemies->enemies, 0);
  EXPECT_EQ(Screens(), 1);
  EXPECT_EQ(Calls("WaveEndedScreen("), std::vector<std::string>{"WaveEndedScreen(3, 0, 5)"});

  const auto row = SavedWave();
  EXPECT_EQ(row.WaveNum, 1);
  EXPECT_EQ(row.ScumNumber, 3);
  EXPECT_EQ(row.NormalNumber, 0);
  EXPECT_EQ(row.EliteNumber, 0);
  EXPECT_EQ(row.EnemyNumber, 3);
  EXPECT_EQ(row.GoldReward, 13);
  EXPECT_EQ(row.Faction, enemies->waveFaction);
  EXPECT_EQ(enemies->LastWave.WaveNum, 1);
  EXPECT_EQ(enemies->WaveScore, 5);
  EXPECT_EQ(kingdom->ledger.faith - faith, enemies->rewardAmounts[1]);
  EXPECT_GT(enemies->rewardAmounts[1], 0);

  // The end runs once: a late report, a second end or the next frames change nothing.
  enemies->EnemyDown(enemies->cStats.get());
  enemies->EnemyWaveEnded();
  engine.RunSeconds(6.0);
  EXPECT_EQ(Screens(), 1);
  EXPECT_EQ(std::count(services->achievementChecks.begin(), services->achievementChecks.end(), Achivements::EnemyWaves), 1);
  EXPECT_EQ(std::count(services->achievementChecks.begin(), services->achievementChecks.end(), Achivements::Bosses), 1);
  EXPECT_EQ(items->WaveItemsObtained, std::vector<int>{19}) << "the first wave drops its one item, once";
  EXPECT_EQ(items->playerItems.size(), 1u);
  EXPECT_FALSE(enemies->waveresume_closed) << "the countdown waits for the result panel";
  EXPECT_EQ(engine::Analytics::events().back().name, "Enemy Wave 1");

  // A doubling pays the same again, once.
  const int before = kingdom->ledger.faith;
  const int paid = enemies->rewardAmounts[1];
  enemies->DoubleRewards();
  // The second call changes nothing: the faith rises by one more payment, while the stored amount
  // becomes twice the first.
  enemies->DoubleRewards();
  EXPECT_EQ(kingdom->ledger.faith - before, paid);
  EXPECT_EQ(enemies->rewardAmounts[1], 2 * paid);
}

// A wave's row and the rewards it paid are written together when it ends: a game killed in the next
// minute keeps both.
TEST_F(InvasionTest, AWavesRewardsAreSavedWithItsRow) {
  HandOverAndStart();
  engine.RunFrames(2);
  StartHumanWave(0, 0);  // one thief
  engine.RunSeconds(0.2);
  ASSERT_EQ(Live().size(), 1u);
  KillAll();
  ASSERT_FALSE(enemies->kingdomUnderAttack);
  ASSERT_GT(enemies->rewardAmounts[1], 0);
  // No frame runs between the kill and these reads, so the row and the kingdom's faith and gold
  // must be written as the wave ends, not by a later save.
  EXPECT_EQ(SavedWave().WaveNum, 1);
  EXPECT_EQ(SavedKingdom().Faith, kingdom->ledger.faith);
  EXPECT_EQ(SavedKingdom().Gold, kingdom->ledger.gold);
}

// A figure killed while it searched for a citizen goes back to its pool; taken again in a later wave it
// starts afresh: it searches, finds the citizen outside and fights.
TEST_F(InvasionTest, AnEnemyKilledMidSearchFightsWhenItsFigureComesBackInTheNextWave) {
  std::vector<CitizenStats*> dead;
  // Ten dead citizens, drawn one a frame, keep the search busy, so the hit two frames in lands in
  // the middle of it.
  for (int id = 2; id < 12; ++id) {
    CitizenStats* c = AddCitizen(id, "Soldier");
    c->transform()->SetPosition({5, 0, 0});
    c->SetDead(true);
    citizens->citizensOutside.emplace_back(c);
    dead.push_back(c);
  }
  StartHumanWave(0, 0);
  engine.RunSeconds(0.2);
  ASSERT_EQ(Live().size(), 1u);
  EnemyStats* thief = Live().front();
  thief->GetCombatTarget();
  engine.RunFrames(2);
  ASSERT_TRUE(thief->SelectingTarget);
  thief->GetHit(100000);
  ASSERT_FALSE(enemies->kingdomUnderAttack);
  engine.RunSeconds(3.0);
  ASSERT_FALSE(thief->gameObject()->activeSelf()) << "back in its pool";

  citizens->citizensOutside.clear();
  CitizenStats* soldier = AddCitizen(20, "Soldier");
  soldier->transform()->SetPosition({5, 0, 0});
  soldier->SetHP(50);
  citizens->citizensOutside.emplace_back(soldier);
  // The end of the first wave left the result panel open; it is marked closed before the next wave
  // starts.
  enemies->waveresume_closed = true;
  StartHumanWave(1, 0);
  engine.RunSeconds(0.2);
  const auto live = Live();
  // The test has a point only if the pool hands out the very figure that died searching; a fresh
  // one would carry no leftovers.
  ASSERT_NE(std::find(live.begin(), live.end(), thief), live.end()) << "the same figure again";
  EXPECT_FALSE(thief->waitigforNextAttack);
  engine.RunSeconds(1.0);
  EXPECT_EQ(thief->combat_target.get(), soldier);
}

// Enemies the map has no ground for are taken off it: the wave can still end, but nobody defeated them.
TEST_F(InvasionTest, AnEnemyWithNoGroundIsTakenOffTheMapWithoutCountingAsDefeated) {
  std::string error;
  // One block from -20 to 20 covers the whole flat ground, so no pick can find a place to stand.
  ASSERT_TRUE(runtime.Load(engine::NavTileBuilder::Build(nav_test::FlatGround(20.0f, {{-20, -20, 20, 20}})), error))
      << error;
  const int defeated = kingdom->DefeatedEnemies();
  engine::LogCapture log;
  StartHumanWave(0, 0);  // one thief
  // This allows one pick a frame at 30 frames a second, with a second to spare for the controller
  // to give up.
  engine.RunSeconds(EnemyController::PlacementPicks / 30.0 + 1.0);
  EXPECT_FALSE(enemies->kingdomUnderAttack) << "the wave ended";
  EXPECT_EQ(enemies->EnemiesDefeated, 0);
  EXPECT_EQ(kingdom->DefeatedEnemies(), defeated);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no walkable ground")) << log.Text();
}

// The player turns the kingdom PACIFIC while a wave still has spawns to come: the wave is over at once,
// abandoned (not saved as fought, nothing paid), the citizens calm down and no enemy is left or comes.
TEST_F(InvasionTest, APacificKingdomAbandonsAWaveUnderWayWithSpawnsToCome) {
  const int faith = kingdom->ledger.faith;
  const int defeated = kingdom->DefeatedEnemies();
  CitizenStats* soldier = AddCitizen(2, "Soldier");
  soldier->SetHP(50);
  StartHumanWave(0, 8);  // wave 1: 3 scum
  engine.RunFrames(1);
  ASSERT_EQ(enemies->enemies, 1) << "two spawns to come";
  soldier->Alert();
  auto* difficulty = hub->gameObject()->AddComponent<DifficultyController>();
  difficulty->TakeHub(*hub);
  difficulty->actualDifficulty = Difficulty::PACIFIC;
  difficulty->ApplyDifficultyOptions();

  EXPECT_FALSE(enemies->kingdomUnderAttack);
  EXPECT_FALSE(soldier->Fighting) << "calmed down";
  // Five seconds are far more than the two outstanding spawns need, so a spawner left running
  // would show here.
  engine.RunSeconds(5.0);
  EXPECT_TRUE(Live().empty());
  EXPECT_FALSE(enemies->kingdomUnderAttack);
  EXPECT_EQ(Screens(), 0) << "no result panel";
  EXPECT_EQ(SavedWave().WaveNum, 0) << "not saved as fought";
  EXPECT_EQ(kingdom->ledger.faith, faith) << "nothing paid";
  EXPECT_EQ(kingdom->DefeatedEnemies(), defeated) << "nobody defeated them";
}

TEST_F(InvasionTest, AnEnemyDyingBeforeItsAuraArrivesStillEndsTheWave) {
  // The aura pool has to load its effect, which never comes here.
  enemies->enemyParticles = engine::GameObject::Create("Auras")->AddComponent<PoolingSystem>();
  StartHumanWave(0, 0);  // one thief
  engine.RunSeconds(0.2);
  ASSERT_EQ(Live().size(), 1u);
  EnemyStats* thief = Live().front();
  EXPECT_EQ(thief->EnemyPositionParticles, nullptr);
  const int defeated = kingdom->DefeatedEnemies();
  // The enemy dies with its aura still null, and the death must run to its end all the same: count
  // raised, agent off, wave over.
  thief->GetHit(100000);
  EXPECT_FALSE(enemies->kingdomUnderAttack);
  EXPECT_EQ(kingdom->DefeatedEnemies(), defeated + 1);
  EXPECT_FALSE(thief->agent->enabled());
}

TEST_F(InvasionTest, ABossThatNeverLoadsEndsItsWaveWithNothingWon) {
  SQL::Tablas::EnemyWaves nine;
  nine.WaveNum = 9;
  data->UpdateRecord(nine);
  engine::LogCapture log;
  enemies->LoadEnemyWave();  // no boss spawner in this scene
  engine.RunSeconds(1.0);
  EXPECT_FALSE(enemies->kingdomUnderAttack);
  EXPECT_EQ(enemies->WaveScore, 0);
  // The number moves on to 10 although no boss came. The next wave is counted from this row, so a
  // 9 left here would bring the boss wave round again.
  EXPECT_EQ(SavedWave().WaveNum, 10);
  EXPECT_TRUE(log.Contains("boss")) << log.Text();
}

TEST_F(InvasionTest, EnemiesStandOnWalkableGroundAndWakeTheirAgentsASecondLater) {
  StartHumanWave(0, 0);
  engine.RunSeconds(0.3);
  ASSERT_EQ(Live().size(), 1u);
  EnemyStats* thief = Live().front();
  // The agent is still off 0.3 s after the start and on at 1.3 s; meanwhile the figure must
  // already stand within half a unit of the mesh.
  EXPECT_FALSE(thief->agent->enabled());
  engine::NavMeshHit hit;
  EXPECT_TRUE(engine::NavMesh::SamplePosition(thief->transform()->position(), hit, 0.5f, engine::NavMesh::AllAreas));
  engine.RunSeconds(1.0);
  EXPECT_TRUE(thief->agent->enabled());
}

}  // namespace
