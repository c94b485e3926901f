/*
 * Checks how the enemy controller reads the last wave's row from the save and then raises the
 * event that lets loading continue. The tests change the saved row, call GetLastWave and compare
 * LastWave, while a listener counts the events. The event has to come once whether or not the row
 * was there.
 */
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "game/data/tables/EnemyWaves.h"
#include "game/foundation/EventManager.h"
#include "game/kingdom/KingdomFixture.h"

namespace {

// The wave row of the slot and the loading chain's event raised after it is read.
class EnemyWaveRowTest : public kingdomtest::KingdomScene {
 protected:
  void SetUp() override {
    KingdomScene::SetUp();
    enemies = hub->enemyControl.get();
    ASSERT_NE(enemies, nullptr);
    bus = engine::GameObject::Create("Bus")->AddComponent<EventManager>();
    EventManager::StartListening("FinishedLoadingEnemies", listener);
  }
  // The listener captures this fixture, so it must be taken off before the fixture is destroyed.
  void TearDown() override { EventManager::StopListening("FinishedLoadingEnemies", listener); }

  int raised = 0;
  EventManager::Listener listener = EventManager::MakeListener([this] { ++raised; });
  EventManager* bus = nullptr;
};

TEST_F(EnemyWaveRowTest, TheLastWaveCopiesEveryFieldOfTheSavedRowThenTheChainGoesOn) {
  // No two of the numbers are equal, so a field copied into the wrong place shows.
  SQL::Tablas::EnemyWaves saved{0, 12, 22, 18, 3, 1, 4, 37, 2, engine::DateTime::FromLocal(2026, 3, 14, 9, 26, 53)};
  data->UpdateRecord(saved);

  enemies->GetLastWave();

  const EnemyController::Wave& wave = enemies->LastWave;
  EXPECT_EQ(wave.Id, 0);
  EXPECT_EQ(wave.WaveNum, 12);
  EXPECT_EQ(wave.EnemyNumber, 22);
  EXPECT_EQ(wave.ScumNumber, 18);
  EXPECT_EQ(wave.NormalNumber, 3);
  EXPECT_EQ(wave.EliteNumber, 1);
  EXPECT_EQ(wave.Faction, 4);
  EXPECT_EQ(wave.GoldReward, 37);
  EXPECT_EQ(wave.StartPositions, 2);
  EXPECT_EQ(wave.WaveTime, saved.WaveTime);
  ASSERT_NE(enemies->ew, nullptr);
  EXPECT_EQ(enemies->ew->WaveNum, 12);
  EXPECT_EQ(raised, 1);
}

TEST_F(EnemyWaveRowTest, ASlotWithoutItsWaveRowIsLoggedKeepsTheLastWaveAndStillLetsTheChainGoOn) {
  // The 7 marks the value held before the read; it must survive a read that finds no row.
  enemies->LastWave.WaveNum = 7;
  database->dbManagerUser->Execute("DELETE FROM EnemyWaves");
  engine::LogCapture log;

  enemies->GetLastWave();

  EXPECT_EQ(enemies->LastWave.WaveNum, 7);
  EXPECT_TRUE(log.Contains("wave row")) << log.Text();
  EXPECT_EQ(raised, 1);
}

}  // namespace
