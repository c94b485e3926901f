#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "engine/core/PlayerPrefs.h"
#include "engine/platform/DailyRewards.h"
#include "engine/platform/TimedRewards.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/kingdom/DailyRewardsInterface.h"
#include "game/kingdom/IntegrationDailyRewards.h"
#include "game/kingdom/IntegrationTimedRewards.h"
#include "game/kingdom/OverTimeScene.h"
#include "tests/engine/data/ScopedTimeZone.h"

namespace {

using kingdomtest::OverTimeScene;

class DailyRewardsTest : public OverTimeScene {
 protected:
  void SetUp() override {
    OverTimeScene::SetUp();
    if (HasFatalFailure()) return;
    database->dbManagerUser->Execute("UPDATE Kingdom SET Storage = 100000");
    engine::GameObject* daily = engine::GameObject::Create("DailyRewards");
    calendar = daily->AddComponent<engine::DailyRewards>();
    integration = daily->AddComponent<IntegrationDailyRewards>();
    engine::GameObject* timed = engine::GameObject::Create("TimedRewards");
    timer = timed->AddComponent<engine::TimedRewards>();
    timedIntegration = timed->AddComponent<IntegrationTimedRewards>();
    engine.RunFrames(1);
  }

  // What the kingdom, the items and the stable hold, as one line.
  std::string Holdings() const {
    return fmt::format(
        "food {} wood {} stone {} iron {} gold {} beer {} potions {} mushrooms {} balls {} faith {} "
        "storage {} items {} mounts {}",
        kingdom->Food(), kingdom->Wood(), kingdom->Stone(), kingdom->Iron(), kingdom->Gold(), kingdom->Beer(),
        kingdom->Potions(), kingdom->Mushrooms(), kingdom->CanonBalls(), kingdom->Faith(), kingdom->Storage(),
        items->playerItems.size(), stable->eventMounts.size());
  }
  // What one claim gave: "Gold +50", "item 80", "mount Boar", or "nothing".
  template <class Claim>
  std::string Gives(Claim claim) {
    const auto food = kingdom->Food(), wood = kingdom->Wood(), stone = kingdom->Stone(),
               iron = kingdom->Iron(), gold = kingdom->Gold(), beer = kingdom->Beer(),
               potions = kingdom->Potions(), mushrooms = kingdom->Mushrooms(), balls = kingdom->CanonBalls(),
               faith = kingdom->Faith(), storage = kingdom->Storage();
    const std::size_t itemCount = items->playerItems.size(), mountCount = stable->eventMounts.size();
    claim();
    std::vector<std::string> given;
    const auto field = [&given](const char* name, int before, int after) {
      if (after != before) given.push_back(fmt::format("{} +{}", name, after - before));
    };
    field("Food", food, kingdom->Food());
    field("Wood", wood, kingdom->Wood());
    field("Stone", stone, kingdom->Stone());
    field("Iron", iron, kingdom->Iron());
    field("Gold", gold, kingdom->Gold());
    field("Beer", beer, kingdom->Beer());
    field("Potions", potions, kingdom->Potions());
    field("Mushrooms", mushrooms, kingdom->Mushrooms());
    field("CannonBall", balls, kingdom->CanonBalls());
    field("Faith", faith, kingdom->Faith());
    field("Storage", storage, kingdom->Storage());
    if (items->playerItems.size() > itemCount)
      given.push_back(fmt::format("item {}", items->playerItems.back()->Id_Item));
    if (stable->eventMounts.size() > mountCount) given.push_back("mount " + stable->eventMounts.back());
    if (given.empty()) return "nothing";
    std::string text = given.front();
    for (std::size_t i = 1; i < given.size(); ++i) text += ", " + given[i];
    return text;
  }

  engine::DailyRewards* calendar = nullptr;
  engine::TimedRewards* timer = nullptr;
  IntegrationDailyRewards* integration = nullptr;
  IntegrationTimedRewards* timedIntegration = nullptr;
};

TEST_F(DailyRewardsTest, EachDayAndEachTimedEntryPaysItsRowAndOtherNumbersNothing) {
  LoadKingdom();
  const std::vector<std::string> days = {
      "item 80",      "Gold +50",      "Beer +10",   "Food +100",     "item 44",        "Wood +100",
      "mount Boar",   "Stone +100",    "item 123",   "Mushrooms +15", "Iron +100",      "Faith +500",
      "item 447",     "mount Chobobo", "Gold +300",  "item 461",      "Potions +20",    "Food +300",
      "Storage +500", "Wood +500",     "item 602",   "item 329",      "CannonBall +30", "Iron +500",
      "item 654",     "mount Dragon",  "Gold +1000", "item 817"};
  for (int day = 1; day <= 28; ++day) {
    EXPECT_EQ(Gives([&] { integration->OnClaimPrizeDailyRewards(day); }), days[day - 1]) << "day " << day;
    std::string timed = day == 1 ? "item 81" : day == 19 ? "Stone +500" : days[day - 1];
    EXPECT_EQ(Gives([&] { timedIntegration->OnClaimPrizeTimedRewards(day - 1); }), timed)
        << "entry " << day - 1;
  }
  for (int day : {0, 29, -1})
    EXPECT_EQ(Gives([&] { integration->OnClaimPrizeDailyRewards(day); }), "nothing");
  for (int index : {-1, 28})
    EXPECT_EQ(Gives([&] { timedIntegration->OnClaimPrizeTimedRewards(index); }), "nothing");
}

TEST_F(DailyRewardsTest, AGrantIsSavedAtOnceAndStorageIsNeverBoosted) {
  LoadKingdom();
  kingdom->BoostResourcesGathering(2);
  const int storage = kingdom->Storage();
  integration->OnClaimPrizeDailyRewards(19);
  EXPECT_EQ(SavedKingdom().Storage, storage + 500);
  // The timer's entry 18 is stone, which the boost doubles.
  const int stone = kingdom->Stone();
  timedIntegration->OnClaimPrizeTimedRewards(18);
  EXPECT_EQ(SavedKingdom().Stone, stone + 1000);
  // Day 7's boar comes whatever the stable holds.
  stable->kingdomMounts.resize(50);
  const int mounts = kingdom->Mounts();
  integration->OnClaimPrizeDailyRewards(7);
  engine.RunSeconds(0.2);
  EXPECT_EQ(stable->eventMounts.back(), "Boar");
  EXPECT_EQ(SavedKingdom().Mounts, mounts + 1);
}

TEST_F(DailyRewardsTest, TheCalendarOffersTheNextDayFromMidnightKeepsItsRunAndLivesOnTheDevice) {
  EXPECT_EQ(calendar->availableReward(), 1);
  EXPECT_FALSE(calendar->ClaimPrize()) << "nothing is claimed before the kingdom can be paid";
  EXPECT_EQ(calendar->lastClaimedDay, 0);
  LoadKingdom();

  EXPECT_EQ(Gives([&] { EXPECT_TRUE(calendar->ClaimPrize()); }), "item 80");
  SetClock(At(2026, 5, 1, 23, 59, 59));
  EXPECT_FALSE(calendar->ClaimPrize());
  EXPECT_EQ(calendar->TimeLeft(), 1);
  SetClock(At(2026, 5, 2, 0, 0));
  EXPECT_EQ(calendar->availableReward(), 2);
  EXPECT_TRUE(calendar->ClaimPrize());
  // Days missed do not break the run.
  SetClock(At(2026, 5, 9, 18, 0));
  EXPECT_EQ(calendar->availableReward(), 3);
  EXPECT_TRUE(calendar->ClaimPrize());
  // A clock set back only delays the next day.
  SetClock(At(2026, 5, 2, 12, 0));
  EXPECT_EQ(calendar->availableReward(), 0);
  EXPECT_FALSE(calendar->ClaimPrize());
  EXPECT_EQ(calendar->lastClaimedDay, 3);

  // Another calendar on the device (the title scene's) knows the same run.
  auto* again = engine::GameObject::Create("Again")->AddComponent<engine::DailyRewards>();
  EXPECT_EQ(again->lastClaimedDay, 3);

  // After day 28 the run starts again.
  calendar->lastClaimedDay = 28;
  SetClock(At(2026, 5, 11, 8, 0));
  EXPECT_EQ(calendar->availableReward(), 1);
  // A new game starts the calendar over.
  calendar->lastClaimedDay = 9;
  again->Reset();
  auto* afterReset = engine::GameObject::Create("AfterReset")->AddComponent<engine::DailyRewards>();
  EXPECT_EQ(afterReset->lastClaimedDay, 0);
  EXPECT_EQ(afterReset->availableReward(), 1);
}

TEST_F(DailyRewardsTest, TheTimerOffersItsNextEntryAnHourAfterTheLastClaim) {
  LoadKingdom();
  EXPECT_EQ(Gives([&] { EXPECT_TRUE(timer->ClaimPrize()); }), "item 81");
  AdvanceClock(std::chrono::minutes(59));
  EXPECT_FALSE(timer->ClaimPrize());
  AdvanceClock(std::chrono::minutes(1));
  EXPECT_EQ(Gives([&] { EXPECT_TRUE(timer->ClaimPrize()); }), "Gold +50");
  AdvanceClock(-std::chrono::hours(3));
  EXPECT_FALSE(timer->ClaimPrize());
}

TEST_F(DailyRewardsTest, TheWindowSaysHowManyHoursAreLeftAndWhatAClaimGave) {
  auto* window = PlaceLayout("DailyRewards.json")->GetComponentInChildren<DailyRewardsInterface>(true);
  ASSERT_NE(window, nullptr);
  calendar->rewards.assign(28, {});
  calendar->rewards[0] = {1, "item", "Sprites/DailyRewards/Day1"};
  SetClock(At(2026, 5, 1, 20, 0));
  LoadKingdom();
  engine.RunSeconds(3.1);
  ASSERT_EQ(window->dailyRewardsUI.size(), 28u);
  EXPECT_EQ(window->dailyRewardsUI[0]->textDay->text, TextOf("DAY") + " 1");
  EXPECT_TRUE(window->readyToClaim);
  EXPECT_EQ(window->textTimeDue->text, TextOf("CAN_CLAIM_REWARD"));
  EXPECT_EQ(window->dailyRewardsUI[0]->state, DailyRewardState::UNCLAIMED_AVAILABLE);

  window->Open();
  ASSERT_TRUE(window->buttonClaim->GetComponent<engine::Button>()->Click());
  engine.RunFrames(1);
  EXPECT_EQ(window->textReward->text, TextOf("YOU_GOT") + " 1 " + TextOf("DAILY_REWARD_NAME_1") + "!");
  EXPECT_EQ(window->textTimeDue->text, TextOf("COME_BACK_IN") + " 04h " + TextOf("FOR_THE_NEXT_REWARD"));
  EXPECT_FALSE(window->readyToClaim);
  EXPECT_EQ(window->dailyRewardsUI[0]->state, DailyRewardState::CLAIMED);
  EXPECT_EQ(window->dailyRewardsUI[1]->state, DailyRewardState::UNCLAIMED_UNAVAILABLE);
  EXPECT_EQ(window->dailyRewardsUI[0]->imageRewardBackground->color, window->dailyRewardsUI[0]->colorClaim);
  // A day not yet due keeps the cell's own colour, the one the layout gives the template.
  EXPECT_EQ(window->dailyRewardsUI[1]->imageRewardBackground->color,
            window->dailyRewardPrefab->GetComponent<engine::Image>()->color);
  EXPECT_EQ(items->playerItems.size(), 1u);
}

// A claim is kept only once its reward is saved with the kingdom. A refused save pays nothing (nothing a
// later save could keep: the resources, the horse) and leaves the day to claim, in the game and on the
// device; once the slot takes writes again the same day pays once and is kept.
TEST_F(DailyRewardsTest, AClaimIsKeptOnlyOnceItsRewardIsSaved) {
  LoadKingdom();
  struct Case {
    const char* what;
    engine::RewardCalendar* calendar;
    const char* prefix;
    int lastDay;
    const char* gives;
  };
  const Case cases[] = {{"a day of gold", calendar, "DailyRewards", 1, "Gold +50"},
                        {"a day of a boar", calendar, "DailyRewards", 6, "mount Boar"},
                        {"the timer's gold", timer, "TimedRewards", 1, "Gold +50"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.calendar->lastClaimedDay = c.lastDay;
    c.calendar->lastClaimTime = At(2026, 4, 30, 9, 0).ToStoredText();
    const int gold = kingdom->Gold(), mounts = kingdom->Mounts();
    database->dbManagerUser->Execute(
        "CREATE TRIGGER refuse BEFORE UPDATE ON Kingdom BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(Gives([&] { EXPECT_FALSE(c.calendar->ClaimPrize()); }), "nothing");
    EXPECT_EQ(c.calendar->lastClaimedDay, c.lastDay);
    EXPECT_NE(engine::PlayerPrefs::GetInt(std::string(c.prefix) + "LastClaimedDay"), c.lastDay + 1);
    database->dbManagerUser->Execute("DROP TRIGGER refuse");
    kingdom->UpdateKingdomStorage();
    EXPECT_EQ(SavedKingdom().Gold, gold);
    EXPECT_EQ(SavedKingdom().Mounts, mounts);

    EXPECT_EQ(Gives([&] { EXPECT_TRUE(c.calendar->ClaimPrize()); }), c.gives);
    EXPECT_EQ(SavedKingdom().Gold, kingdom->Gold());
    EXPECT_EQ(SavedKingdom().Mounts, kingdom->Mounts());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string(c.prefix) + "LastClaimedDay"), c.lastDay + 1);
    EXPECT_EQ(Gives([&] { EXPECT_FALSE(c.calendar->ClaimPrize()); }), "nothing");
  }
}

// The claim time is kept as an instant in UTC: the timer's hour is an hour whichever way the player
// travels (the local text of earlier versions made it due at once going east and 17 hours late going
// west), and the calendar's next day starts at midnight where the player is now. A claim time an earlier
// version kept, local and zone-less, is read as local once and kept again in UTC.
TEST_F(DailyRewardsTest, ClaimTimesKeepTheirInstantAcrossTimeZones) {
  LoadKingdom();
  struct Case {
    const char* claimedIn;
    const char* readIn;
    const char* claimedAt;  // UTC
    std::int64_t dailyLeft;
  };
  const Case cases[] = {
      {"UTC0", "UTC0", "2026-05-01 12:00:00Z", 12 * 3600},
      // East: 21:00 in Tokyo, three hours to its midnight.
      {"UTC0", "JST-9", "2026-05-01 12:00:00Z", 3 * 3600},
      // West: 05:00 summer time in California, nineteen hours to its midnight.
      {"UTC0", "PST8PDT", "2026-05-01 12:00:00Z", 19 * 3600},
      // 01:30 summer time on the night the clocks go back: the next midnight is 23 h 30 min away.
      {"PST8PDT", "PST8PDT", "2026-11-01 08:30:00Z", 23 * 3600 + 1800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.claimedIn) + " to " + c.readIn);
    {
      datafixture::ScopedTimeZone zone(c.claimedIn);
      SetClock(*engine::DateTime::Parse(c.claimedAt));
      for (engine::RewardCalendar* run : {static_cast<engine::RewardCalendar*>(calendar),
                                          static_cast<engine::RewardCalendar*>(timer)}) {
        run->lastClaimTime = "2026-01-01 00:00:00Z";
        ASSERT_TRUE(run->ClaimPrize());
      }
    }
    datafixture::ScopedTimeZone zone(c.readIn);
    EXPECT_EQ(timer->TimeLeft(), 3600);
    EXPECT_EQ(calendar->TimeLeft(), c.dailyLeft);
  }

  // Kept by an earlier version in Tokyo: 21:00 there, zone-less.
  datafixture::ScopedTimeZone tokyo("JST-9");
  engine::PlayerPrefs::SetString("TimedRewardsLastClaimTime", "2026-05-01 21:00:00");
  SetClock(*engine::DateTime::Parse("2026-05-01 12:30:00Z"));
  auto* again = engine::GameObject::Create("Again")->AddComponent<engine::TimedRewards>();
  EXPECT_EQ(again->lastClaimTime, "2026-05-01 12:00:00Z");
  EXPECT_EQ(engine::PlayerPrefs::GetString("TimedRewardsLastClaimTime"), "2026-05-01 12:00:00Z");
  datafixture::ScopedTimeZone::Set("PST8PDT");
  EXPECT_EQ(again->TimeLeft(), 1800);
}

}  // namespace
