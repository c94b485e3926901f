#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/ScriptedAds.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiPath.h"
#include "game/citizens/CitizenStats.h"
#include "game/combat/EnemyController.h"
#include "game/combat/MountController.h"
#include "game/services/AdsManager.h"
#include "game/services/VideoStandIn.h"
#include "tests/game/citizens/RecruitmentScene.h"

namespace {

using Result = engine::AdsService::ShowResult;

// The shipped first map with its ads manager on scripted videos; the kingdom holds a storage of 1000
// with 700 food, wood and stone, and the offers' counters are set by each test.
class RewardedAdsTest : public RecruitmentScene {
 protected:
  // SetUp asks for this after construction, so a derived fixture can fill offersSql in its
  // constructor. The offers' SQL comes last and has the final word.
  std::string ExtraSlotSql() const override {
    return "UPDATE Kingdom SET Storage = 1000, Food = 700, Wood = 700, Stone = 700, Potions = 0, Mushrooms = 0;" +
           offersSql;
  }
  void SetUp() override {
    RecruitmentScene::SetUp();
    if (HasFatalFailure()) return;
    hub = GameController::OfScene();
    ads = hub->Ads.get();
    ASSERT_NE(ads, nullptr);
    ads->UseService(videos);
    // Whatever was logged while the scene loaded is dropped, so the events a test finds are its
    // own.
    engine::Analytics::Clear();
  }
  // Reads the save's row and not an object in memory, so it proves that a counter was really
  // written.
  int Offer(const std::string& id) const { return Sql("SELECT AdsAmount FROM SpecialOffers WHERE Id = '" + id + "'"); }
  int Saved(const std::string& column) const { return Sql("SELECT " + column + " FROM Kingdom"); }
  int Count(const std::vector<std::string>& loads, const std::string& placement) const {
    return static_cast<int>(std::count(loads.begin(), loads.end(), placement));
  }
  std::vector<std::string> Calls(const std::string& prefix) const {
    std::vector<std::string> out;
    // Finding the prefix at position 0 makes this a starts-with test on calls recorded as text,
    // such as "PrayerRewards(1, ...".
    for (const auto& call : ui->hudCalls)
      if (call.rfind(prefix, 0) == 0) out.push_back(call);
    return out;
  }

  std::string offersSql;
  const GameController* hub = nullptr;
  AdsManager* ads = nullptr;
  // Shared with the ads manager, so the test can go on changing results and reading the shows and
  // loads after handing it over.
  std::shared_ptr<engine::ScriptedAds> videos = std::make_shared<engine::ScriptedAds>();
};

TEST_F(RewardedAdsTest, BothPlacementsAreReadyAndEveryResultLoadsThemAgainWhileOnlyAFinishedVideoPays) {
  EXPECT_TRUE(videos->IsReady(ads->myPlacementId));
  EXPECT_TRUE(videos->IsReady(AdsManager::ButtonPlacement));
  EXPECT_EQ(ads->myPlacementId, "Android_Rewarded");

  // Only whether advice is null matters: null expects no new advice, a key expects exactly one
  // more.
  struct Case {
    const char* what;
    Result result;
    bool ready;
    const char* advice;
  };
  const Case cases[] = {{"skipped", Result::Skipped, true, nullptr},
                        {"failed", Result::Failed, true, "USER_ADVISE_ADS_CONECTION"},
                        {"not ready", Result::Finished, false, "USER_ADVISE_ADS_CONECTION"}};
  const int potions = Offer("PotionsOffer");
  // Three ways of not finishing for four kinds of request, twelve runs in all, and none of them
  // may change the offer's counter, the food or the faith.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* kind : {"Special_Offers_PotionsOffer", "Pray_God_Light", "RSB", "Game_Event_Answer"}) {
      SCOPED_TRACE(kind);
      videos->nextResult = c.result;
      videos->ready = c.ready;
      // Cleared for each run, so that the loads counted below belong to this video alone.
      videos->loads.clear();
      const int food = kingdom->Food(), faith = kingdom->Faith(), advice = AdviceCount("USER_ADVISE_ADS_CONECTION");
      // Starts as the one outcome that would be wrong here, so a callback that is never called
      // fails the test too.
      AdsManager::Outcome heard = AdsManager::Outcome::Finished;
      ads->ShowRewardedVideo(kind, [&heard](AdsManager::Outcome o) { heard = o; });
      EXPECT_NE(heard, AdsManager::Outcome::Finished);
      EXPECT_EQ(Offer("PotionsOffer"), potions);
      EXPECT_EQ(kingdom->Food(), food);
      EXPECT_EQ(kingdom->Faith(), faith);
      EXPECT_EQ(AdviceCount("USER_ADVISE_ADS_CONECTION"), advice + (c.advice ? 1 : 0));
      // With no video ready there is no result to reload after, so the loads are checked only for
      // the videos that were shown.
      if (c.ready) {
        EXPECT_GE(Count(videos->loads, ads->myPlacementId), 1) << "reloaded after the result";
        EXPECT_EQ(Count(videos->loads, AdsManager::ButtonPlacement), 1);
      }
    }
  }
  videos->ready = true;
  EXPECT_TRUE(Calls("PrayerRewards").empty());
}

TEST_F(RewardedAdsTest, AnOfferWhoseGoodsTheStorageCannotHoldShowsNoVideo) {
  struct Case {
    const char* kind;
    int food, wood, stone, potions, mushrooms;
    bool shown;
  };
  // Storage is 1000, so each pair sits on either side of the edge. Mats pay 300 of each: 700 just
  // fits, while 701 of a single good refuses the whole offer. Potions pass at 990 and fail at 991,
  // mushrooms pass at 985 and fail at 986.
  const Case cases[] = {
      {"Special_Offers_MatsOffer", 700, 700, 701, 0, 0, false},
      {"Special_Offers_MatsOffer", 701, 700, 700, 0, 0, false},
      {"Special_Offers_MatsOffer", 700, 700, 700, 0, 0, true},
      {"Special_Offers_PotionsOffer", 0, 0, 0, 991, 0, false},
      {"Special_Offers_PotionsOffer", 0, 0, 0, 990, 0, true},
      {"Special_Offers_MushroomsOffer", 0, 0, 0, 0, 986, false},
      {"Special_Offers_MushroomsOffer", 0, 0, 0, 0, 985, true},
  };
  // Skipped videos: the guard alone is under test.
  videos->nextResult = Result::Skipped;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.food + c.wood + c.stone + c.potions + c.mushrooms));
    kingdom->SetFood(c.food);
    kingdom->SetWood(c.wood);
    kingdom->SetStone(c.stone);
    kingdom->SetPotions(c.potions);
    kingdom->SetMushrooms(c.mushrooms);
    const std::size_t shows = videos->shows.size();
    // Each request must end in exactly one of two ways: one more show, or one more advice about
    // storage.
    const int refusals = AdviceCount("USER_ADVISE_REWARD_STORAGE_LIMITATIONS");
    ads->ShowRewardedVideo(c.kind);
    EXPECT_EQ(videos->shows.size(), shows + (c.shown ? 1 : 0));
    EXPECT_EQ(AdviceCount("USER_ADVISE_REWARD_STORAGE_LIMITATIONS"), refusals + (c.shown ? 0 : 1));
  }
}

// The update is set in the constructor because SetUp already needs it. With one video left, a
// single view takes the counter to 0.
class RewardedAdsAtOneVideoLeft : public RewardedAdsTest {
 protected:
  RewardedAdsAtOneVideoLeft() { offersSql = "UPDATE SpecialOffers SET AdsAmount = 1 WHERE Id IN ('SlimeOffer', 'MatsOffer');"; }
};

TEST_F(RewardedAdsAtOneVideoLeft, TheLastSlimeVideoWritesZeroAddsASoldierAndItsSlimeAndAFurtherOnePaysNothing) {
  const std::size_t living = roster->citizenList.size();
  MountController* stable = hub->mountControl.get();
  ASSERT_NE(stable, nullptr);
  ads->ShowRewardedVideo("Special_Offers_SlimeOffer");
  EXPECT_EQ(Offer("SlimeOffer"), 0);
  // The counter is written at once, but the soldier arrives later, so the scene has to run until
  // the list has grown by one.
  ASSERT_TRUE(engine->RunUntil([&] { return roster->citizenList.size() == living + 1; }, 120)) << "a soldier joins";
  EXPECT_EQ(roster->citizenList.back()->Kind(), "Soldier");
  EXPECT_EQ(std::count(stable->eventMounts.begin(), stable->eventMounts.end(), "Slime"), 1);
  // The stable lends the soldier the slime it gave, and a moment later the soldier rides it.
  engine->RunSeconds(1.5);
  ASSERT_TRUE(ads->rewardMount);
  EXPECT_TRUE(roster->citizenList.back()->Mounted);
  EXPECT_EQ(roster->citizenList.back()->ActualMount.get(), ads->rewardMount.get());

  ads->ShowRewardedVideo("Special_Offers_SlimeOffer");
  engine->RunSeconds(1.0);
  // The counter goes on falling, from 0 to -1, though nothing is paid. Code that reads it must
  // therefore expect values below zero.
  EXPECT_EQ(Offer("SlimeOffer"), -1);
  EXPECT_EQ(roster->citizenList.size(), living + 1) << "a spent offer pays nothing";
  EXPECT_EQ(std::count(stable->eventMounts.begin(), stable->eventMounts.end(), "Slime"), 1);
}

// Each good goes from 700 to 1000, exactly the storage, so the payment is neither cut short nor
// refused.
TEST_F(RewardedAdsAtOneVideoLeft, TheLastMatsVideoPaysThreeHundredOfEachWithItsCounterInOneWrite) {
  ads->ShowRewardedVideo("Special_Offers_MatsOffer");
  EXPECT_EQ(kingdom->Food(), 1000);
  EXPECT_EQ(kingdom->Wood(), 1000);
  EXPECT_EQ(kingdom->Stone(), 1000);
  // On disk at once, both: the counter and the goods it paid.
  EXPECT_EQ(Offer("MatsOffer"), 0);
  EXPECT_EQ(Saved("Wood"), 1000);
  EXPECT_EQ(Saved("Stone"), 1000);
  const auto sent = engine::Analytics::events();
  EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const engine::Analytics::Sent& s) {
    return s.kind == engine::Analytics::Kind::Ad && s.detail == "Special_Offers_MatsOffer";
  }));
}

TEST_F(RewardedAdsTest, PrayersPayTheirDrawsLeaveTheKingAloneAndNobodyBelowOneHitPoint) {
  ASSERT_GE(roster->citizenList.size(), 2u);
  CitizenStats* king = roster->citizenList[0].get();
  CitizenStats* farmer = roster->citizenList[1].get();
  farmer->SetMaxHP(100);
  // At 50 of 100 there is room for the largest healing of 14, so the limit cannot hide part of the
  // draw. The King is wounded as well, so that healing him would show.
  farmer->SetHP(50);
  king->SetHP(40);
  // A fixed seed makes the draws the same on each run. The checks still use ranges and the drawn
  // numbers themselves, not values tied to the seed.
  engine::Random::InitState(7);
  const int food = kingdom->Food(), wood = kingdom->Wood();
  ads->ShowRewardedVideo("Pray_God_Light");
  const auto light = Calls("PrayerRewards(1, ");
  ASSERT_EQ(light.size(), 1u);
  int h = 0, f = 0, w = 0, p = 0;
  // The amounts are read back from the recorded HUD call, so what the panel announced is compared
  // with what the kingdom and the farmer received.
  ASSERT_EQ(std::sscanf(light[0].c_str(), "PrayerRewards(1, %d, %d, %d, %d)", &h, &f, &w, &p), 4);
  EXPECT_TRUE(h >= 5 && h <= 14 && f >= 40 && f <= 59 && w >= 40 && w <= 59 && p >= 5 && p <= 24);
  EXPECT_EQ(kingdom->Food(), std::min(1000, food + f));
  EXPECT_EQ(kingdom->Wood(), std::min(1000, wood + w));
  EXPECT_EQ(farmer->HP(), 50 + h);
  EXPECT_EQ(king->HP(), 40) << "the King is not healed by the gods";
  EXPECT_EQ(ads->LastGodWorshiped, 1);

  ads->ShowRewardedVideo("Pray_God_Dark");
  EXPECT_EQ(Calls("PrayerRewards(2, ").size(), 1u);

  // The fickle god: a few prayers until it takes hit points; the farmer near death keeps one.
  bool negative = false;
  // Hit points are drawn from -5 to 4, so half of the values are losses and forty tries are ample.
  // The farmer is set back to 2 each time: a draw of -5 would bring him to -3, but he must stop at
  // 1.
  for (int i = 0; i < 40 && !negative; ++i) {
    farmer->SetHP(2);
    ads->ShowRewardedVideo("Pray_God_Random");
    const std::string last = Calls("PrayerRewards(3, ").back();
    int hp = 0;
    ASSERT_EQ(std::sscanf(last.c_str(), "PrayerRewards(3, %d", &hp), 1);
    ASSERT_TRUE(hp >= -5 && hp <= 4) << last;
    negative = hp < 0;
    EXPECT_GE(farmer->HP(), 1);
  }
  EXPECT_TRUE(negative) << "the panel shows a loss as a negative number";
  EXPECT_EQ(king->HP(), 40);
}

TEST_F(RewardedAdsTest, TheStandInPaysOnlyWhenItsCountdownEndsAndShowsOneAtATime) {
  VideoStandIn* standIn = engine::FindObjectOfType<VideoStandIn>(true);
  ASSERT_NE(standIn, nullptr) << "the first map carries the stand-in";
  ads->UseStandIn(standIn);
  engine::GameObject* panel = engine::UiPath::Find(standIn->gameObject(), "VideoStandIn");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->activeInHierarchy());
  const int gold = kingdom->Gold();
  // Emptied so that payment is plain to see: the light prayer gives at least 40 food, and a
  // skipped video must leave 0.
  kingdom->SetFood(0);

  // Skipped: nothing.
  ads->ShowRewardedVideo("Pray_God_Light");
  EXPECT_TRUE(panel->activeInHierarchy());
  EXPECT_TRUE(standIn->Showing());
  engine::GameObject* skip = engine::UiPath::Find(panel, "SkipVideoButton");
  ASSERT_NE(skip, nullptr);
  ASSERT_TRUE(skip->GetComponent<engine::Button>()->Click());
  EXPECT_FALSE(panel->activeInHierarchy());
  EXPECT_EQ(kingdom->Food(), 0);

  // Run to its end: paid after 5 s of real time, not before; a second request meanwhile shows nothing.
  ads->ShowRewardedVideo("Pray_God_Light");
  EXPECT_EQ(standIn->SecondsLeft(), 5);
  // Asked for while the first video is still running, so it must be turned away and not queued
  // behind it.
  ads->ShowRewardedVideo("Pray_God_Dark");
  engine->RunSeconds(4.5);
  EXPECT_TRUE(standIn->Showing());
  EXPECT_EQ(kingdom->Food(), 0);
  EXPECT_EQ(kingdom->Gold(), gold) << "the second prayer was never shown";
  // 4.5 s and 0.7 s make 5.2 s, just past the countdown of 5, while the checks above stood half a
  // second before its end.
  engine->RunSeconds(0.7);
  EXPECT_FALSE(standIn->Showing());
  EXPECT_FALSE(panel->activeInHierarchy());
  EXPECT_GE(kingdom->Food(), 40);
  EXPECT_EQ(kingdom->Gold(), gold);
}

TEST_F(RewardedAdsTest, AWavesRewardIsPaidOnceMoreByOneVideoAndItsButtonGoes) {
  EnemyController* enemies = hub->enemyControl.get();
  ASSERT_NE(enemies, nullptr);
  engine::GameObject* button = ui->waveResult.WaveResumeDoubleButton.get();
  engine::GameObject* close = ui->waveResult.CloseWaveEndedResumePannelButton.get();
  ASSERT_TRUE(button && close);
  // Kinds and amounts are parallel lists: with amounts of 10 and 4 the wave paid 10 stone and 4
  // iron.
  enemies->rewardKinds = {KingdomField::Stone, KingdomField::Iron};

  // Only what the score paid can be paid again: a score of 0, or a boss wave's empty reward, offers none.
  struct Case {
    const char* what;
    std::vector<int> amounts;
    int score;
    bool offered;
  };
  // The paid case must stay last, because the rest of the test clicks the button it leaves on
  // screen. Its score of 2 does not multiply anything: the second payment is again 10 and 4.
  const Case cases[] = {{"nothing paid", {10, 4}, 0, false}, {"boss wave", {0, 0}, 5, false}, {"paid", {10, 4}, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    enemies->rewardAmounts = c.amounts;
    enemies->WaveScore = c.score;
    ui->WaveEndedScreen(12, 0, c.score);
    enemies->ShowDoubleButton();
    EXPECT_FALSE(button->activeSelf()) << "it comes with the close button, at the sequence's end";
    engine->RunSeconds(6.0);
    ASSERT_TRUE(close->activeInHierarchy());
    EXPECT_EQ(button->activeInHierarchy(), c.offered);
  }

  const int stone = kingdom->Stone(), iron = kingdom->Iron();
  ASSERT_TRUE(button->GetComponent<engine::Button>()->Click());
  EXPECT_EQ(kingdom->Stone(), stone + 10);
  EXPECT_EQ(kingdom->Iron(), iron + 4);
  EXPECT_FALSE(button->activeSelf()) << "nothing more to double";
  // Called directly, as the button is gone. Together with the click it makes the two shows counted
  // below, yet the stone stays at one extra payment.
  ads->ViewAdToDoubleInvasionReward();
  EXPECT_EQ(kingdom->Stone(), stone + 10) << "once a wave";
  EXPECT_EQ(videos->shows.size(), 2u);
}

}  // namespace
