#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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
  // The boost's seconds in the preferences file: what a game killed now restores; -1 for none.
  static int RSBTOnDisk() {
    std::ifstream in(PlayerPrefs::filePath());
    const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    if (!file.is_object() || !file.contains("int") || !file["int"].contains("RSBT")) return -1;
    return file["int"]["RSBT"].get<int>();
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

// The boost is on disk from the video on and as it counts down, so a game killed at any moment gives back
// what was left of it then: the fifteen minutes are played once in all, never twice, never lost. A save of
// the preferences for something else (a calendar claim) keeps the time left too.
TEST_F(BoostTest, AGameKilledDuringTheBoostRestoresWhatWasLeftOfIt) {
  WatchBoostVideo();
  EXPECT_EQ(RSBTOnDisk(), 900) << "killed right after the video";
  engine.RunSeconds(300.5);
  EXPECT_EQ(RSBTOnDisk(), 600);
  PlayerPrefs::SetInt("DailyRewardsLastClaimedDay", 1);
  PlayerPrefs::Save();
  EXPECT_EQ(RSBTOnDisk(), 600) << "another save of the preferences wrote a stale boost";

  // Killed now: the next run reads the file.
  PlayerPrefs::SetInt("RSBT", RSBTOnDisk());
  SetUp();
  EXPECT_EQ(kingdom->ledger.RSB, 2);
  engine.RunSeconds(599);
  EXPECT_EQ(kingdom->ledger.RSB, 2);
  engine.RunSeconds(2);
  EXPECT_EQ(kingdom->ledger.RSB, 1) << "300 s before the kill and 600 s after it make the fifteen minutes";
  EXPECT_EQ(RSBTOnDisk(), 0);
}

}  // namespace
