// The games service on the shipped first map: the checks at their thresholds, nothing while signed out,
// and the local service's file, written only on a change and keeping each board's best.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiLayout.h"
#include "game/interface/InputController.h"
#include "game/interface/panels/PanelShow.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"
#include "game/kingdom/KingdomController.h"
#include "game/services/PlayServicesManager.h"
#include "tests/game/interface/FirstMapScene.h"

namespace {

class GamesServiceTest : public FirstMapScene {
 protected:
  std::string Slot() const override { return "UPDATE Kingdom SET NewGame = 0, Map = 1;"; }
  void SetUp() override {
    // Installed before the scene is set up, so that anything asking for the current service during
    // loading gets this one.
    engine::GamesService::SetCurrent(&service);
    FirstMapScene::SetUp();
    if (HasFatalFailure()) return;
    services = hub->playServices.get();
    kingdom = hub->kingdomControl.get();
    ASSERT_TRUE(services && kingdom);
    ASSERT_FALSE(services->IsSignedIn()) << "a game scene signs nobody in by itself";
  }
  void TearDown() override {
    // The scene goes first, while the service is still installed. The pointer is then cleared
    // before the service member it refers to is destroyed with the fixture.
    FirstMapScene::TearDown();
    engine::GamesService::SetCurrent(nullptr);
  }

  // GoogleTest builds a new fixture for each test, so the write count starts afresh every time.
  engine::LocalGamesService service;
  // Both pointers are borrowed from the hub and are good only between SetUp and TearDown.
  PlayServicesManager* services = nullptr;
  KingdomController* kingdom = nullptr;
};

TEST_F(GamesServiceTest, SignedOutEveryRequestIsIgnored) {
  kingdom->ledger.food = 20000;
  services->CheckAchivement(Achivements::Food);
  services->SubmitScore(LeaderboardNames::Filthyritch, 500);
  EXPECT_FALSE(service.Unlocked("Foodforthepeople"));
  EXPECT_EQ(service.Best("Filthyritch"), 0);
  // The write count also covers what the two look-ups above cannot see, such as something stored
  // under another name.
  EXPECT_EQ(service.writes(), 0);
}

TEST_F(GamesServiceTest, EachCheckUnlocksAtItsThresholdAndNotOneBelow) {
  services->GooglePlayLogin();
  ASSERT_TRUE(services->IsSignedIn());
  // Each case sets its own source through a function, so one loop serves ledger fields and a
  // citizen's level alike. For gold, 9999 must leave the achievement locked and 10000 must unlock
  // it.
  struct Case {
    Achivements check;
    const char* name;
    std::function<void(int)> set;
    int threshold;
  } cases[] = {
      {Achivements::Gold, "Goldenthrone", [this](int v) { kingdom->ledger.gold = v; }, 10000},
      {Achivements::Storage, "Reallylargebasement", [this](int v) { kingdom->ledger.storage = v; }, 5000},
      {Achivements::Beers, "Beerandmorebeer", [this](int v) { kingdom->ledger.beer = v; }, 200},
      {Achivements::Casualties, "Honorofthefallen", [this](int v) { kingdom->ledger.deaths = v; }, 100},
      {Achivements::SiegeWeapons, "Bigweapons", [this](int v) {
         // The amount is split over both weapons to show that they are added up: 9 is 8 catapults
         // and 1 cannon, 10 is 9 and 1. Neither kind reaches 10 alone.
         kingdom->ledger.catapults = v - 1;
         kingdom->ledger.cannons = 1;
       }, 10},
      {Achivements::KingLevel, "Longlivetheking", [this](int v) { hub->citizControl->citizenList.front()->SetLevel(v); }, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lower value has to come first, as an achievement unlocked by the threshold would stay
    // unlocked and hide a check that fires too early.
    c.set(c.threshold - 1);
    services->CheckAchivement(c.check);
    EXPECT_FALSE(service.Unlocked(c.name));
    c.set(c.threshold);
    services->CheckAchivement(c.check);
    EXPECT_TRUE(service.Unlocked(c.name));
  }
  // Cannonballs unlock nothing, however many.
  kingdom->ledger.canonBalls = 1'000'000;
  // There is no achievement name to ask about here, so an unchanged write count stands as the
  // proof.
  const int before = service.writes();
  services->CheckAchivement(Achivements::Cannonballs);
  EXPECT_EQ(service.writes(), before);
}

TEST_F(GamesServiceTest, TheFiftiethCitizenUnlocksItsAchievementAndAsksTheSoldiersCheckToo) {
  services->GooglePlayLogin();
  // One short of fifty, with housing for 100. The last citizen is added through the kingdom's own
  // method and not set in the ledger, because the test is about the checks which that call asks
  // for.
  kingdom->ledger.nCitizens = 49;
  kingdom->ledger.housing = 100;
  kingdom->AddKingdomFieldResource(KingdomField::NCitizens, 1);
  EXPECT_TRUE(service.Unlocked("Manymouthstofeed"));
  // Makes sure the list is long enough before its last entry is read. The soldiers check must be
  // the most recent one asked for, after the one for citizens.
  ASSERT_GE(services->achievementChecks.size(), 2u);
  EXPECT_EQ(services->achievementChecks.back(), Achivements::Soldiers50);
  EXPECT_FALSE(service.Unlocked("Thebestdeffenseisagoodattack")) << "two soldiers are not fifty";
}

TEST_F(GamesServiceTest, TheFileIsWrittenOnlyOnAChangeAndKeepsEachBoardsBest) {
  services->GooglePlayLogin();
  kingdom->ledger.gold = 12345;
  services->CheckAchivement(Achivements::Gold);
  services->SubmitScore(LeaderboardNames::Filthyritch, 12345);
  const int written = service.writes();
  // One write for the unlocked achievement and one for the score.
  EXPECT_EQ(written, 2);
  services->CheckAchivement(Achivements::Gold);
  // A lower score and then an equal one: neither beats the 12345 already kept, so neither may
  // cause a write.
  services->SubmitScore(LeaderboardNames::Filthyritch, 12000);
  services->SubmitScore(LeaderboardNames::Filthyritch, 12345);
  EXPECT_EQ(service.writes(), written) << "nothing new, nothing written";
  // Another start of the game reads what was kept.
  engine::LocalGamesService again;
  EXPECT_TRUE(again.Unlocked("Goldenthrone"));
  EXPECT_EQ(again.Best("Filthyritch"), 12345);
  // No temporary file may be left beside the real one once writing is done.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "games-service.json.tmp"));
}

// The lower row's two buttons follow the sign-in, and each opens its screen through the menu gate with
// what the service keeps: a row per achievement, the boards' bests in plain decimal.
TEST_F(GamesServiceTest, TheServiceScreensShowWhatTheServiceKeepsAndOnlyWhileSignedIn) {
  UIController* ui = hub->uIC.get();
  ASSERT_TRUE(ui && ui->AchievementsMenu && ui->LeaderboardsMenu);
  engine::GameObject* hud = ui->HudLayout->placed();
  engine::GameObject* leaderboardButton = PanelShow::Find(hud, "LeaderboardButton");
  engine::GameObject* achievementsButton = PanelShow::Find(hud, "AchievementsdButton");
  ASSERT_TRUE(leaderboardButton && achievementsButton);
  EXPECT_FALSE(leaderboardButton->activeSelf()) << "signed out, the hub's check hides the buttons";
  EXPECT_FALSE(achievementsButton->activeSelf());
  services->ShowAchivements();
  EXPECT_FALSE(ui->AchievementsMenu->activeSelf()) << "signed out, nothing opens";

  services->GooglePlayLogin();
  // The login alone is not relied on to bring the buttons back: the connection check is called
  // directly, and the buttons are looked at after it.
  services->CheckGPGSConnection();
  EXPECT_TRUE(leaderboardButton->activeSelf());
  EXPECT_TRUE(achievementsButton->activeSelf());
  kingdom->ledger.gold = 12345;
  services->CheckAchivement(Achivements::Gold);
  services->SubmitScore(LeaderboardNames::Filthyritch, 12345);

  // Finds the row first and the node inside it second, because the rows share child names such as
  // Title. A missing row, node or text gives "<missing>", so the comparison fails with a readable
  // message and no null pointer is followed.
  const auto label = [](engine::GameObject* root, const char* row, const char* name) -> std::string {
    engine::GameObject* r = PanelShow::Find(root, row);
    engine::GameObject* node = r ? PanelShow::Find(r, name) : nullptr;
    auto* text = node ? node->GetComponent<engine::TextGraphic>() : nullptr;
    return text ? text->GetText() : "<missing>";
  };
  engine::GameObject* achievements = ui->AchievementsMenu.get();
  services->ShowAchivements();
  ASSERT_TRUE(achievements->activeSelf());
  EXPECT_TRUE(hub->inputControl->MenusActive()) << "the screen holds the menu gate";
  engine::GameObject* rows = PanelShow::Find(achievements, "AchievementRows");
  ASSERT_NE(rows, nullptr);
  // Locked achievements have rows too: only one has been unlocked at this point.
  EXPECT_EQ(rows->transform()->childCount(), 22);
  EXPECT_EQ(label(achievements, "Goldenthrone", "Title"), "Golden throne");
  EXPECT_EQ(label(achievements, "Goldenthrone", "Description"), "Store 10,000 gold.");
  EXPECT_EQ(label(achievements, "Goldenthrone", "Unlocked"), "Unlocked");
  // Only the gold check was asked for, so this row shows the other state.
  EXPECT_EQ(label(achievements, "Foodforthepeople", "Unlocked"), "Locked");
  ui->CloseAchievements();
  EXPECT_FALSE(achievements->activeSelf());
  // Closing must give the menu gate back as well as hide the screen.
  EXPECT_FALSE(hub->inputControl->MenusActive());

  // Opened again it writes the same rows, not new ones.
  services->ShowAchivements();
  // Rows added a second time would make this 44.
  EXPECT_EQ(rows->transform()->childCount(), 22);
  ui->CloseAchievements();

  engine::GameObject* boards = ui->LeaderboardsMenu.get();
  services->ShowLeaderboards();
  ASSERT_TRUE(boards->activeSelf());
  EXPECT_EQ(label(boards, "Filthyritch", "Title"), "Filthy rich");
  // Scores are shown without a thousands separator, unlike the 10,000 in the achievement's
  // description.
  EXPECT_EQ(label(boards, "Filthyritch", "Score"), "12345");
  // A board that was never given a score shows 0, not an empty text.
  EXPECT_EQ(label(boards, "Monsterhunter", "Score"), "0");
  EXPECT_EQ(label(boards, "Storeitall", "Score"), "0");
  EXPECT_EQ(label(boards, "Mightyarmy", "Score"), "0");
  ui->CloseLeaderboards();
  // The gate is tested again because this screen has a closing method of its own.
  EXPECT_FALSE(hub->inputControl->MenusActive());
}

}  // namespace
