/*
 * Checks the castle menu, the special offers, the prayer rewards and the notices of the first map
 * by changing the game's data and reading the widgets back. Widgets are looked up by name below
 * their panel, and buttons are pressed through their real click handlers. Some tests write values
 * straight into the loaded data and then ask the UI to refresh, while others press a button and
 * follow the value into the database. Panels keep their state between calls, so several tests
 * first put a widget into the opposite state to show that the call changes it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiPath.h"
#include "game/combat/EnemyController.h"
#include "game/data/tables/CitizenCommands.h"
#include "game/interface/panels/KingdomPanels.h"
#include "game/interface/panels/PanelShow.h"
#include "game/kingdom/GameRequirementController.h"
#include "game/kingdom/SingleObjective.h"
#include "tests/game/citizens/RecruitmentScene.h"

namespace {

// The castle menu, the offers and the prayers as the first map ships them.
class CastleMenuTest : public RecruitmentScene {
 protected:
  // The panels are checked here once, so the tests can use them without a check of their own.
  void SetUp() override {
    RecruitmentScene::SetUp();
    if (HasFatalFailure()) return;
    panels = ui->kingdomPanels();
    ASSERT_NE(panels, nullptr);
    ASSERT_TRUE(ui->KingdomInfo && ui->SpecialOffersPanel && ui->PrayPanel);
  }
  // A missing name fails the test but still returns null, so a caller that goes on to use the node
  // has to check it first.
  engine::GameObject* Node(engine::GameObject* root, const std::string& name) {
    engine::GameObject* node = PanelShow::Find(root, name);
    EXPECT_NE(node, nullptr) << name;
    return node;
  }
  engine::GameObject* Castle(const std::string& name) { return Node(ui->KingdomInfo.get(), name); }
  // A tick is moved onto the button it marks, so comparing the two x positions tells which button
  // is ticked.
  static float X(engine::GameObject* node) { return node->GetComponent<engine::RectTransform>()->position().x; }
  // The press also fails when Click() returns false, so a button that does not take the click is
  // reported by name. The assertion leaves just this helper; the test itself goes on.
  void Press(engine::GameObject* root, const std::string& name) {
    engine::GameObject* node = Node(root, name);
    ASSERT_TRUE(node && node->GetComponent<engine::Button>() && node->GetComponent<engine::Button>()->Click()) << name;
  }
  // Changes the loaded rows and not the database, and the menu shows the new value only after
  // InitializeCastleMenu() has run again.
  void Store(AllCitizenCommands command, int value) {
    for (auto& row : data->citizenCommands)
      if (row.Id == CommandName(command)) row.Value = value;
  }
  std::string Label(engine::GameObject* node) { return node->GetComponent<engine::TextGraphic>()->text; }

  KingdomPanels* panels = nullptr;
};

TEST_F(CastleMenuTest, TheTicksStandOnTheButtonsOfTheStoredValues) {
  engine::GameObject* offensive = Castle("CastleMenu_Combat_Ofensive_Tick");
  engine::GameObject* flee = Castle("CastleMenu_Combat_FleeOnHit_Tick");
  engine::GameObject* training = Castle("CastleMenu_Combat_Training_Tick");
  ASSERT_TRUE(offensive && flee && training);
  ui->OpenCastleMenu();
  // The training tick's place and visibility are noted before the values change, because 1000
  // matches none of its buttons and must leave both as they were.
  const float trainingX = X(training);
  const bool trainingShown = training->activeSelf();
  Store(AllCitizenCommands::OffensiveAttitudeIfLevelX, 60);
  Store(AllCitizenCommands::FleeFromCombatIfHPLowerThan, 60);
  Store(AllCitizenCommands::FocusOnTrainingIfLevelX, 1000);
  ui->InitializeCastleMenu();
  EXPECT_TRUE(offensive->activeSelf());
  EXPECT_FLOAT_EQ(X(offensive), X(Castle("Ofensive60"))) << "60 is the third button";
  EXPECT_FLOAT_EQ(X(flee), X(Castle("FleeOnHit60"))) << "a flee value of 60 is the fourth";
  EXPECT_FLOAT_EQ(X(training), trainingX) << "1000 matches no button";
  EXPECT_EQ(training->activeSelf(), trainingShown);

  // A press stores its value and then puts its tick on it; Off hides it.
  Press(ui->KingdomInfo.get(), "Ofensive40");
  EXPECT_EQ(Sql("SELECT Value FROM CitizenCommands WHERE Id = 'OffensiveAttitudeIfLevelX'"), 40);
  EXPECT_FLOAT_EQ(X(offensive), X(Castle("Ofensive40")));
  Press(ui->KingdomInfo.get(), "OfensiveOff");
  EXPECT_EQ(Sql("SELECT Value FROM CitizenCommands WHERE Id = 'OffensiveAttitudeIfLevelX'"), 1000);
  EXPECT_FALSE(offensive->activeSelf());

  // A training press refused under attack leaves its tick where it was.
  Press(ui->KingdomInfo.get(), "Training40");
  const float before = X(training);
  ASSERT_TRUE(training->activeSelf());
  // Training cannot be changed while the kingdom is under attack: the press on 80 must leave both
  // the tick and the stored 40 alone. The flag is cleared afterwards so that the rest of the test
  // runs in peace.
  GameController::OfScene()->enemyControl->kingdomUnderAttack = true;
  Press(ui->KingdomInfo.get(), "Training80");
  EXPECT_FLOAT_EQ(X(training), before);
  EXPECT_EQ(Sql("SELECT Value FROM CitizenCommands WHERE Id = 'FocusOnTrainingIfLevelX'"), 40);
  GameController::OfScene()->enemyControl->kingdomUnderAttack = false;

  Press(ui->KingdomInfo.get(), "CloseCastleMenu");
  EXPECT_FALSE(ui->KingdomInfo->activeSelf());
}

// Ties the price on the menu to the gold really taken. At level 2 the label reads 1500, and
// levelling up from 100000 gold must leave 98500 and give level 3.
TEST_F(CastleMenuTest, EachLevelShowsThePriceItsLevelUpCharges) {
  engine::GameObject* price = Castle("castlePaymentCost");
  engine::GameObject* levelUp = Castle("CastlePaymentLevelUpButton");
  const std::vector<std::string> prices = {"500", "1500", "3500", "6000", ""};
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE(level);
    kingdom->SetCastleLevel(level);
    ui->InitializeCastleMenu();
    EXPECT_EQ(Label(Castle("castleLevelText")), std::to_string(level));
    EXPECT_EQ(Label(price), prices[static_cast<std::size_t>(level - 1)]);
    EXPECT_EQ(levelUp->activeSelf(), level < 5);
    EXPECT_EQ(price->activeSelf(), level < 5);
    // Level 5 is the top: its price is empty and the button is hidden, so there is no level-up to
    // try and no number for stoi to read.
    if (level == 5) break;
    kingdom->SetGold(100000);
    kingdom->CastleLevelUp();
    EXPECT_EQ(kingdom->Gold(), 100000 - std::stoi(prices[static_cast<std::size_t>(level - 1)]));
    EXPECT_EQ(kingdom->CastleLevel(), level + 1);
  }
  // Both widgets were hidden at level 5 and are shown again by hand, so that the call with a price
  // of 0 has something to hide. It must do so although level 3 is not the top.
  levelUp->SetActive(true);
  price->SetActive(true);
  ui->SetCastleNewLevel(3, 0);
  EXPECT_EQ(Label(Castle("castleLevelText")), "3");
  EXPECT_FALSE(price->activeSelf());
  EXPECT_FALSE(levelUp->activeSelf()) << "nothing more to pay for";
}

TEST_F(CastleMenuTest, OffersAtZeroTurnEarnedOnceAndTheirCountersShowWhatIsLeft) {
  for (auto& offer : data->specialOffeers) offer.AdsAmount = 0;
  data->specialOffeers[1].AdsAmount = 3;
  // An index of -1 goes through all the offers, while 0 and above names one. With the second offer
  // at 3 and the others at 0, just that one keeps its watch button and counter.
  ui->CheckSpecialOfferUIStatus(-1);
  engine::GameObject* mats = Node(ui->SpecialOffersPanel.get(), "MatsOffer");
  EXPECT_EQ(Label(PanelShow::Find(mats, "AdsLeft_Amount")), "3");
  EXPECT_TRUE(PanelShow::Find(mats, "MatsOfferWatch")->activeSelf());
  for (const char* stem : {"Slime", "Litch", "Potions", "Mushrooms"}) {
    SCOPED_TRACE(stem);
    EXPECT_TRUE(Node(ui->SpecialOffersPanel.get(), std::string(stem) + "OfferEarned")->activeSelf());
    EXPECT_FALSE(Node(ui->SpecialOffersPanel.get(), std::string(stem) + "OfferWatch")->activeSelf());
  }
  // Once earned the offer is left alone.
  engine::GameObject* slimeWatch = Node(ui->SpecialOffersPanel.get(), "SlimeOfferWatch");
  // The watch button is switched on by hand although the offer is already earned. If the check
  // handled earned offers again, it would hide the button.
  slimeWatch->SetActive(true);
  ui->CheckSpecialOfferUIStatus(-1);
  EXPECT_TRUE(slimeWatch->activeSelf());
  data->specialOffeers[1].AdsAmount = 0;
  // The second offer now has nothing left, but index 7 names no offer, so the panel must not
  // change until the check is made with index 1.
  ui->CheckSpecialOfferUIStatus(7);
  EXPECT_FALSE(PanelShow::Find(mats, "MatsOfferEarned")->activeSelf()) << "no such offer";
  ui->CheckSpecialOfferUIStatus(1);
  EXPECT_TRUE(PanelShow::Find(mats, "MatsOfferEarned")->activeSelf());
  EXPECT_FALSE(PanelShow::Find(mats, "AdsLeft_Amount")->activeSelf());
  EXPECT_FALSE(PanelShow::Find(mats, "VideosLeft")->activeSelf());
}

// The numbers fill the labels in the order they are passed, and the option decides which icons
// stand beside them. Option 2 has three rewards, so the 9 is not shown and the fourth label is
// empty. It sits between two options with four, which proves that the fourth image is hidden and
// then brought back.
TEST_F(CastleMenuTest, APrayerShowsWhatItGaveByItsGod) {
  struct Case {
    int option;
    std::vector<std::string> sprites;
    std::vector<std::string> labels;
    bool fourthShown;
  };
  const Case cases[] = {
      {1, {"Icons/Health", "Icons/Food", "Icons/Wood", "Icons/Faith"}, {"7", "45", "50", "9"}, true},
      {2, {"Icons/Gold", "Icons/Happiness", "Icons/Faith"}, {"7", "45", "50", ""}, false},
      {3, {"Icons/Health", "Icons/Happiness", "Icons/Hunger", "Icons/Faith"}, {"7", "45", "50", "9"}, true},
  };
  engine::GameObject* pray = ui->PrayPanel.get();
  engine::GameObject* panel = Node(pray, "PrayerRewardsGOBJ");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    panel->SetActive(false);
    ui->PrayerRewards(c.option, 7, 45, 50, 9);
    EXPECT_TRUE(panel->activeSelf());
    for (std::size_t i = 0; i < c.sprites.size(); ++i)
      EXPECT_EQ(Node(pray, "PrayRewardImage" + std::to_string(i + 1))->GetComponent<engine::Image>()->sprite, c.sprites[i]);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(Label(Node(pray, "PrayRewardText" + std::to_string(i + 1))), c.labels[i]);
    EXPECT_EQ(Node(pray, "PrayRewardImage4")->activeSelf(), c.fourthShown);
  }
  // Another option only shows the panel.
  panel->SetActive(false);
  // The negative amounts would be seen at once if they were written. The first label still reads 7
  // from the case before, so an unknown option opens the panel with its old contents.
  ui->PrayerRewards(9, -1, -2, -3, -4);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(Label(Node(pray, "PrayRewardText1")), "7");
}

TEST_F(CastleMenuTest, TheReminderComesOnlyForAWaitingRewardAndTheServiceButtonsOnlySignedIn) {
  GameRequirementController* requirements = GameController::OfScene()->Requirements.get();
  ASSERT_TRUE(requirements && requirements->EventButton);
  engine::GameObject* reminder = requirements->EventButton.get();
  auto* objective = engine::GameObject::Create("Objective")->AddComponent<SingleObjective>();
  // The objective joins those the map already has, so the notice has to search the whole list and
  // not just this one.
  requirements->objectives.emplace_back(objective);
  struct Case {
    bool status, claimed, shown;
  };
  for (const Case& c : {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}}) {
    reminder->SetActive(false);
    // All the objectives are cleared before this one is set, so that a reward waiting elsewhere in
    // the list cannot bring up the reminder. It is due only when the status is set and the reward
    // not yet claimed.
    for (auto& o : requirements->objectives) o->Status = o->ClaimedReward = false;
    objective->Status = c.status;
    objective->ClaimedReward = c.claimed;
    ui->ActivateRewardAvailableNotice();
    EXPECT_EQ(reminder->activeSelf(), c.shown) << c.status << c.claimed;
  }

  engine::GameObject* leaderboard = panels->LeaderboardButton.get();
  engine::GameObject* achievements = panels->AchievementsdButton.get();
  ASSERT_TRUE(leaderboard && achievements);
  // Neither button may be visible at this point; the same form is used after signing out, so one
  // left behind would fail the test.
  EXPECT_FALSE(leaderboard->activeSelf() || achievements->activeSelf()) << "hidden until signed in";
  ui->ActivateGPGSButtons(true);
  EXPECT_TRUE(leaderboard->activeSelf() && achievements->activeSelf());
  ui->ActivateGPGSButtons(false);
  EXPECT_FALSE(leaderboard->activeSelf() || achievements->activeSelf());
}

}  // namespace
