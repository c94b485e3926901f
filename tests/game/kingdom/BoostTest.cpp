#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "game/kingdom/OverTimeScene.h"

namespace {

using engine::PlayerPrefs;
using kingdomtest::OverTimeScene;

class BoostTest : public OverTimeScene {
 protected:
  void SetUp() override {
    OverTimeScene::SetUp();
    if (HasFatalFailure()) return;
    database->dbManagerUser->Execute("UPDATE Kingdom SET Storage = 10000, Wood = 0");
    LoadKingdom();
  }
  void WatchBoostVideo() {
    ads->ShowRewardedVideo("RSB");
    engine.RunFrames(1);
  }
};

TEST_F(BoostTest, AWatchedVideoDoublesGainsForFifteenMinutesOfPlayCountedDownInMinutes) {
  WatchBoostVideo();
  EXPECT_EQ(kingdom->ledger.RSB, 2);
  EXPECT_EQ(PlayerPrefs::GetInt("RSBT"), 900);
  kingdom->AddKingdomFieldResource(KingdomField::Wood, 10);
  EXPECT_EQ(kingdom->Wood(), 20);

  // The wall clock does not spend the boost; only play does.
  AdvanceClock(std::chrono::hours(2));
  engine.RunSeconds(899);
  EXPECT_EQ(kingdom->ledger.RSB, 2);
  engine.RunSeconds(2);
  EXPECT_EQ(kingdom->ledger.RSB, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("RSBT"), 0);
  std::vector<std::string> shown;
  for (int minutes = 15; minutes >= 0; --minutes)
    shown.push_back("UpdateRSB_Timer(" + std::to_string(minutes) + ")");
  EXPECT_EQ(Calls("UpdateRSB_Timer"), shown);
  kingdom->AddKingdomFieldResource(KingdomField::Wood, 10);
  EXPECT_EQ(kingdom->Wood(), 30);
}

TEST_F(BoostTest, ASecondVideoExtendsFromTheStoredTimeAndABoostGoesOnInTheNextScene) {
  WatchBoostVideo();
  engine.RunSeconds(300);
  WatchBoostVideo();
  EXPECT_EQ(kingdom->ledger.RSB, 2);
  EXPECT_EQ(kingdom->remainingTime, 1800);
  EXPECT_EQ(PlayerPrefs::GetInt("RSBT"), 1800);

  engine.RunSeconds(600);
  engine::Application::SetPause(true);
  engine::Application::SetPause(false);
  const int left = PlayerPrefs::GetInt("RSBT");
  EXPECT_GT(left, 0);
  EXPECT_LT(left, 1800);

  // A new scene: the boost is restored from "RSBT" and keeps counting down.
  SetUp();
  EXPECT_EQ(kingdom->ledger.RSB, 2);
  EXPECT_EQ(kingdom->remainingTime, left - 60) << "the minute under way is counted as spent";
  engine.RunSeconds(left + 1);
  EXPECT_EQ(kingdom->ledger.RSB, 1);
}

}  // namespace
