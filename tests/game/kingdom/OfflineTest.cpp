#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPath.h"
#include "game/kingdom/OfflineAccumulation.h"
#include "game/kingdom/OverTimeScene.h"

namespace {

using kingdomtest::OverTimeScene;
using Amounts = OfflineAccumulation::Amounts;
using Outcome = OfflineAccumulation::Outcome;

TEST(OfflineAccumulationTest,
     TheTimeAwayGivesAFifthOfTheIncomePerCycleLessOneCyclesMealsWithDiminishingReturns) {
  struct Case {
    double minutes;
    int interval;
    Amounts income;
    int citizens;
    Outcome outcome;
    Amounts granted;
  };
  // With 300 minutes and an interval of 60 (five cycles) an income of x gives x before the returns diminish.
  const Case cases[] = {
      {600, 60, {0, 100, 0, 0, 0, 0}, 0, Outcome::Granted, {0, 200, 0, 0, 0, 0}},
      {300,
       60,
       {1000, 1001, 3000, 5000, 5001, 15000},
       0,
       Outcome::Granted,
       {1000, 1000, 2000, 3000, 3000, 4000}},
      // The cap comes before the diminishing returns.
      {600, 60, {0, 0, 0, 0, 1'000'000, 0}, 0, Outcome::Granted, {0, 0, 0, 0, 102'499, 0}},
      // Twenty citizens eat one cycle's 300 food, however long the absence.
      {61, 60, {0, 0, 0, 0, 0, 0}, 20, Outcome::Granted, {-300, 0, 0, 0, 0, 0}},
      {6000, 60, {10, 0, 0, 0, 0, 0}, 20, Outcome::Granted, {-100, 0, 0, 0, 0, 0}},
      {60, 60, {0, 100, 0, 0, 0, 0}, 0, Outcome::TooShort, {}},
      {-600, 60, {0, 100, 0, 0, 0, 0}, 0, Outcome::ClockBehind, {}},
      {600, 0, {0, 100, 0, 0, 0, 0}, 0, Outcome::NoInterval, {}},
      {600, -5, {0, 100, 0, 0, 0, 0}, 0, Outcome::NoInterval, {}},
  };
  for (const Case& c : cases) {
    const auto result = OfflineAccumulation::Compute(c.minutes, c.interval, c.income, c.citizens);
    EXPECT_EQ(result.outcome, c.outcome) << c.minutes << " min, interval " << c.interval;
    EXPECT_EQ(result.amounts, c.granted) << c.minutes << " min, interval " << c.interval;
  }
  EXPECT_EQ(OfflineAccumulation::WithAdBonus({-300, 10, 0, 3, 2000, 100}),
            (Amounts{-300, 13, 0, 3, 2600, 100}));
  EXPECT_EQ(OfflineAccumulation::LessThan999999(1234.9), 1234);
  EXPECT_EQ(OfflineAccumulation::LessThan999999(5e12), 999999);
}

// A kingdom saved at 10:00 by a slot with a 60-minute interval, whose one woodcutter brings 100 wood a cycle
// and whose one miner brings 1500 gold a cycle.
class OfflineTest : public OverTimeScene {
 protected:
  void SetUp() override {
    OverTimeScene::SetUp();
    if (HasFatalFailure()) return;
    database->dbManagerUser->Execute(
        "UPDATE Kingdom SET KingdomDate = '" + At(2026, 5, 1, 10, 0).ToText() +
        "', AcumulationInterval = 60, Storage = 100000, Food = 1000, Wood = 0, Gold = 0, Faith = 0");
    Populate();
  }
  // The woodcutter's camp and the mine with their workers (the scene's objects, not the slot's).
  void Populate() {
    BuildingStats* camp = AddBuilding(5);
    camp->ledger.wood = 100;
    camp->ledger.workers = {1};
    BuildingStats* mine = AddBuilding(7);
    mine->ledger.gold = 4500;
    mine->ledger.workers = {2};
    CitizenStats* woodcutter = AddCitizen(1, "Farmer");
    woodcutter->SetGathering(100);
    woodcutter->SetHappiness(100);
    CitizenStats* miner = AddCitizen(2, "Miner");
    miner->SetMining(100);
    miner->SetHappiness(100);
  }
  static std::vector<std::string> DesignEvents() {
    std::vector<std::string> names;
    for (const auto& sent : engine::Analytics::events())
      if (sent.kind == engine::Analytics::Kind::Design) names.push_back(sent.name);
    return names;
  }
  // Ten hours later, the game opens the slot again.
  void ComeBackAt(int hour) {
    SetClock(At(2026, 5, 1, hour, 0));
    LoadKingdom();
  }
};

// Time away that earned something opens the offline panel, and the working citizens learnt meanwhile
// too: one level each, given once however often the check runs, none in the tutorial.
TEST_F(OfflineTest, AnEarningAbsenceAlsoLevelsTheWorkersOnce) {
  for (const bool tutorial : {false, true}) {
    SetUp();
    ui->TutorialActive = tutorial;
    CitizenStats* worker = AddCitizen(5, "Farmer", "Wat", 7);
    worker->SetWorking(true);
    CitizenStats* idle = AddCitizen(6, "Farmer", "Ann", 7);
    ComeBackAt(20);
    kingdom->CheckAcumulatedResources_LevelUp();
    kingdom->CheckAcumulatedResources_LevelUp();
    EXPECT_FALSE(Calls("SetAcumulatedResources").empty());
    EXPECT_EQ(worker->Level(), tutorial ? 7 : 8) << "tutorial " << tutorial;
    EXPECT_EQ(idle->Level(), 7);
    TearDown();
  }
}

TEST_F(OfflineTest, TheGrantIsMeasuredFromTheLoadedSaveAndPaysOnce) {
  ComeBackAt(20);
  // The welcome panel is closed only after the first periodic save: it keeps the loaded date, the time
  // away not being worked out yet.
  engine.RunSeconds(61);
  ASSERT_EQ(engine::PlayerPrefs::GetInt("TimePlayedSaveSlot1"), 1) << "the periodic save ran";
  EXPECT_EQ(SavedKingdom().KingdomDate, At(2026, 5, 1, 10, 0));
  kingdom->OfflineChecks();

  // Ten cycles: 200 wood; 3000 gold diminished to 2000; the two citizens ate 30 food.
  EXPECT_EQ(Calls("SetAcumulatedResources"),
            std::vector<std::string>{"SetAcumulatedResources(-30, 200, 0, 0, 2000, 0)"});
  // The wall clock stood still while the game played its minute: only the wall clock measures the absence.
  EXPECT_DOUBLE_EQ(kingdom->BackgroundAcumulationCicles, 10.0);
  kingdom->GetOfflineAcumulatedResources(false);
  kingdom->GetOfflineAcumulatedResources(false);
  kingdom->GetOfflineAcumulatedResources(true);
  engine.RunFrames(2);
  EXPECT_EQ(kingdom->Food(), 970);
  EXPECT_EQ(kingdom->Wood(), 200);
  EXPECT_EQ(kingdom->Gold(), 2000);
  const SQL::Tablas::Kingdom saved = SavedKingdom();
  EXPECT_EQ(saved.Wood, 200);
  EXPECT_EQ(saved.Gold, 2000);
  EXPECT_EQ(ads->requests, 0) << "nothing was left to claim with a video";

  // A second check in the same scene grants nothing more.
  ui->hudCalls.clear();
  kingdom->OfflineChecks();
  EXPECT_TRUE(Calls("SetAcumulatedResources").empty());
}

TEST_F(OfflineTest, AClockSetBackOrAnIntervalOfZeroGrantsNothingAndRestartsTheClock) {
  struct Case {
    const char* what;
    int hour;
    int interval;
    bool logged;
  };
  const Case cases[] = {{"clock ten hours back", 0, 60, false}, {"interval 0", 20, 0, true}};
  for (const Case& c : cases) {
    SetUp();
    database->dbManagerUser->Execute("UPDATE Kingdom SET AcumulationInterval = " +
                                     std::to_string(c.interval));
    engine::LogCapture log;
    ComeBackAt(c.hour);
    kingdom->OfflineChecks();
    EXPECT_TRUE(Calls("SetAcumulatedResources").empty()) << c.what;
    EXPECT_FALSE(kingdom->offlineGrantPending()) << c.what;
    EXPECT_EQ(kingdom->Wood(), 0) << c.what;
    EXPECT_EQ(kingdom->KingdomDate(), At(2026, 5, 1, c.hour, 0)) << c.what;
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "offline interval is 0"), c.logged) << c.what;
    TearDown();
  }
}

TEST_F(OfflineTest, TheVideoClaimPaysThirtyPercentMoreOnlyOnceTheVideoFinished) {
  ComeBackAt(20);
  kingdom->OfflineChecks();
  engine::Analytics::Clear();

  videos->nextResult = engine::AdsService::ShowResult::Failed;
  kingdom->GetOfflineAcumulatedResources(true);
  engine.RunFrames(2);
  EXPECT_EQ(kingdom->Gold(), 0);
  EXPECT_TRUE(kingdom->offlineGrantPending()) << "the panel stays open for the plain claim";
  EXPECT_EQ(Advice(), std::vector<std::string>{AdviceOf("USER_ADVISE_ADS_CONECTION")});
  EXPECT_TRUE(DesignEvents().empty());

  videos->nextResult = engine::AdsService::ShowResult::Finished;
  kingdom->GetOfflineAcumulatedResources(true);
  engine.RunFrames(2);
  EXPECT_EQ(kingdom->Gold(), 2600);
  EXPECT_EQ(kingdom->Wood(), 260);
  EXPECT_EQ(kingdom->Food(), 970) << "a loss gets no bonus";
  EXPECT_EQ(SavedKingdom().Gold, 2600);
  EXPECT_EQ(Advice().back(), AdviceOf("USER_ADVISE_ADS_THANKS"));
  EXPECT_EQ(DesignEvents(), std::vector<std::string>{"Advertisement Finished: Offline Resources Boost"});
  kingdom->GetOfflineAcumulatedResources(false);
  EXPECT_EQ(kingdom->Gold(), 2600);
}

TEST_F(OfflineTest, AKingdomThatOnlyAteLosesTheFoodAtOnceAndHearsOfItThreeSecondsLater) {
  for (const bool tutorial : {false, true}) {
    SetUp();
    database->dbManagerUser->Execute("UPDATE Kingdom SET Food = 1000");
    buildings->bStatsList.clear();
    ui->TutorialActive = tutorial;
    CitizenStats* worker = citizens->citizenList[1].get();
    const int level = worker->Level();
    worker->SetWorking(true);
    ComeBackAt(20);
    kingdom->OfflineChecks();
    EXPECT_EQ(kingdom->Food(), tutorial ? 1000 : 970) << "tutorial " << tutorial;
    EXPECT_TRUE(Calls("SetAcumulatedResources").empty());
    engine.RunSeconds(2.5);
    EXPECT_TRUE(Advice().empty());
    engine.RunSeconds(1);
    const std::string noFood =
        "AdviseToUser(" +
        TextOf("USER_ADVISE_NO_RES_INCOME")
            .replace(TextOf("USER_ADVISE_NO_RES_INCOME").find("REPLACE"), 7, TextOf("FOOD")) +
        ")";
    EXPECT_EQ(Advice(), tutorial ? std::vector<std::string>{} : std::vector<std::string>{noFood});
    EXPECT_EQ(worker->Level(), tutorial ? level : level + 1) << "a working citizen learnt a level while away";
    TearDown();
  }
}

TEST_F(OfflineTest, ThePanelShowsTheSixAmountsAndItsButtonClaimsAndClosesIt) {
  engine::UiLayout* layout = PlaceLayout("OfflinePanel.json");
  ui->OfflinePanel = layout;
  ui->TakeHub(*hub);
  ComeBackAt(20);
  kingdom->OfflineChecks();

  engine::GameObject* panel = layout->placed();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->activeSelf());
  std::vector<std::string> shown;
  for (const char* node :
       {"FoodAmount", "WoodAmount", "StoneAmount", "IronAmount", "GoldAmount", "FaithAmount"})
    shown.push_back(
        engine::UiPath::Find(panel, std::string("Amounts/") + node)->GetComponent<engine::Text>()->text);
  EXPECT_EQ(shown, (std::vector<std::string>{"-30", "200", "0", "0", "2000", "0"}));

  videos->ready = false;
  ASSERT_TRUE(engine::UiPath::Find(panel, "AdClaimButton")->GetComponent<engine::Button>()->Click());
  engine.RunFrames(2);
  EXPECT_TRUE(panel->activeSelf()) << "no video: the panel stays for the plain claim";
  ASSERT_TRUE(engine::UiPath::Find(panel, "ClaimButton")->GetComponent<engine::Button>()->Click());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(kingdom->Gold(), 2000);
}

TEST_F(OfflineTest, ANeverSavedKingdomIsOnlyStamped) {
  database->dbManagerUser->Execute("UPDATE Kingdom SET KingdomDate = '0001-01-01 00:00:00'");
  ComeBackAt(20);
  kingdom->OfflineChecks();
  EXPECT_TRUE(Calls("SetAcumulatedResources").empty());
  EXPECT_EQ(SavedKingdom().KingdomDate, At(2026, 5, 1, 20, 0));
  EXPECT_EQ(kingdom->Wood(), 0);
}

// A game quit or killed with the grant still on its panel offers it again at the next opening, once: every
// save until the claim (the periodic one, another) keeps the date the kingdom was loaded with, and the
// claim's save stamps the time of the claim.
TEST_F(OfflineTest, AGrantNotClaimedBeforeAKillIsOfferedAgainAndPaysOnce) {
  ComeBackAt(20);
  kingdom->OfflineChecks();
  ASSERT_TRUE(kingdom->offlineGrantPending());
  engine.RunSeconds(61);
  kingdom->UpdateKingdomStorage();
  EXPECT_EQ(SavedKingdom().KingdomDate, At(2026, 5, 1, 10, 0));
  EXPECT_EQ(SavedKingdom().Gold, 0);

  // Killed; the game opens the slot again half an hour later: ten and a half cycles, claimed.
  OverTimeScene::SetUp();
  Populate();
  ComeBackAt(20);
  SetClock(At(2026, 5, 1, 20, 30));
  kingdom->OfflineChecks();
  EXPECT_DOUBLE_EQ(kingdom->BackgroundAcumulationCicles, 10.5);
  // 10.5 x 1500 x 0.2 = 3150 gold, diminished to 2075; 210 wood.
  EXPECT_EQ(Calls("SetAcumulatedResources").back(), "SetAcumulatedResources(-30, 210, 0, 0, 2075, 0)");
  kingdom->GetOfflineAcumulatedResources(false);
  EXPECT_EQ(SavedKingdom().Gold, 2075);
  EXPECT_EQ(SavedKingdom().KingdomDate, At(2026, 5, 1, 20, 30));

  // Killed again right after the claim: a minute later nothing more is offered.
  OverTimeScene::SetUp();
  Populate();
  ComeBackAt(20);
  SetClock(At(2026, 5, 1, 20, 31));
  ui->hudCalls.clear();
  kingdom->OfflineChecks();
  EXPECT_TRUE(Calls("SetAcumulatedResources").empty());
  EXPECT_FALSE(kingdom->offlineGrantPending());
  EXPECT_EQ(kingdom->Gold(), 2075);
}

}  // namespace
