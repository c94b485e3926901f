/*
 * Drives the real title menu and checks what the player would see. Each test calls Open, which
 * loads the scene and finds the menu, then calls the menu's or the tips' methods directly and
 * reads the result back from nodes under TitleCanvas, from the stored preferences or from the
 * captured log. Preferences and kingdom data are shared state, so a test sets them before the step
 * that reads them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/LogCapture.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiPath.h"
#include "game/foundation/SceneController.h"
#include "game/interface/LoadingTips.h"
#include "game/interface/UI_SC0_Menu.h"
#include "game/localisation/LocalisationScene.h"

namespace {

using engine::PlayerPrefs;
using localisation::LocalisationTest;

// The shipped title menu in a title scene with the real game data, its language chosen (English).
class TitleMenuPartsTest : public LocalisationTest {
 protected:
  // Loads the scene afresh, so a test may call it repeatedly. Preferences that the opening depends
  // on must be written before the call.
  void Open() {
    LoadTitle();
    GiveOptionsRow("English");
    engine.RunFrames(3);
    menu = engine::FindObjectOfType<UI_SC0_Menu>();
    ASSERT_NE(menu, nullptr);
  }
  // Inactive nodes included.
  static engine::GameObject* At(const std::string& path) {
    return engine::UiPath::Find(engine::GameObject::Find("TitleCanvas"), path);
  }
  // The path must lead to a node with a TextGraphic, since both are dereferenced without a check.
  static std::string Label(const std::string& path) {
    return At(path)->GetComponent<engine::TextGraphic>()->text;
  }

  // Null until Open has run, and found again by each Open.
  UI_SC0_Menu* menu = nullptr;
};

TEST_F(TitleMenuPartsTest, OpeningsAreCountedAndTheRatingReminderComesEveryFifth) {
  struct Case {
    const char* what;
    int counter;  // -1: absent
    int rated;    // -1: absent
    bool online;
    int counterAfter;
    int ratedAfter;
    bool reminder;
    bool rateButton;
  };
  // Counter 4 becomes 5, which shows the reminder and stores 0, while 2 just becomes 3. A rated
  // game goes from 9 to 10 with neither reminder nor reset, and a missing counter is stored as 0,
  // not 1.
  const Case cases[] = {
      {"first start ever: both created as 0, no reminder", -1, -1, true, 0, 0, false, true},
      {"the fifth opening shows the reminder and resets the count", 4, 0, true, 0, 0, true, true},
      {"before the fifth, no reminder", 2, 0, true, 3, 0, false, true},
      {"rated: the rate button goes", 9, 1, true, 10, 1, false, false},
      {"no network: the store is on this machine, the reminder still comes", 4, 0, false, 0, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, the values left by the previous row would stand in for the keys a row wants
    // absent.
    PlayerPrefs::DeleteAll();
    if (c.counter >= 0) PlayerPrefs::SetInt("gameOpenCounter", c.counter);
    if (c.rated >= 0) PlayerPrefs::SetInt("Rated", c.rated);
    engine::Application::SetInternetReachability(
        c.online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                 : engine::NetworkReachability::NotReachable);
    Open();
    // The default of -1 tells a missing key from a stored 0, so the first row proves that both
    // keys were created.
    EXPECT_EQ(PlayerPrefs::GetInt("gameOpenCounter", -1), c.counterAfter);
    EXPECT_EQ(PlayerPrefs::GetInt("Rated", -1), c.ratedAfter);
    EXPECT_EQ(At("Panels/RateContainer")->activeSelf(), c.reminder);
    EXPECT_EQ(At("RateOpenButton")->activeSelf(), c.rateButton);
  }
}

TEST_F(TitleMenuPartsTest, ACardShowsItsSlotsSummaryOnItsSecondFace) {
  Open();
  engine::LogCapture log;
  SQL::Tablas::Kingdom k;
  k.Name = "Aldmoor";
  k.NCitizens = 12;
  k.DefeatedEnemies = 40;
  k.NewGame = false;
  k.Map = 2;
  // The figures 12, 7 and 40 all differ, so a value written to the wrong label fails the checks
  // below.
  menu->DatabaseLoaded(1, k, 7);
  EXPECT_FALSE(At("Slots/Slot1/#0")->activeSelf());
  EXPECT_TRUE(At("Slots/Slot1/#1")->activeSelf());
  EXPECT_EQ(Label("Slots/Slot1/#1/#0"), "Aldmoor");
  EXPECT_EQ(Label("Slots/Slot1/#1/#2"), "Island");
  EXPECT_EQ(Label("Slots/Slot1/#1/#4"), "12");
  EXPECT_EQ(Label("Slots/Slot1/#1/#6"), "7");
  EXPECT_EQ(Label("Slots/Slot1/#1/#8"), "40");

  // A map with no name leaves the map label empty; a kingdom still new keeps the new-game face; a
  // slot outside 0 to 3 is logged and changes nothing.
  k.Map = 5;
  menu->DatabaseLoaded(2, k, 1);
  EXPECT_EQ(Label("Slots/Slot2/#1/#2"), "");
  k.NewGame = true;
  menu->DatabaseLoaded(3, k, 1);
  EXPECT_TRUE(At("Slots/Slot3/#0")->activeSelf());
  EXPECT_FALSE(At("Slots/Slot3/#1")->activeSelf());
  k.NewGame = false;
  menu->DatabaseLoaded(4, k, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "there is no save slot 4")) << log.Text();
  // Four calls give a count of 2, which fits slots 1 and 2, the ones given a kingdom that is not
  // new.
  EXPECT_EQ(menu->reports(), 2);
}

TEST_F(TitleMenuPartsTest, EightSlidesInOrderThenTheNinthStepLoadsTheMap) {
  Open();
  data->k = std::make_shared<SQL::Tablas::Kingdom>();
  data->k->Map = 1;
  const auto* slide = At("Panels/Story/Slide")->GetComponent<engine::Image>();
  menu->ActivateStory();
  EXPECT_TRUE(At("Panels/Story")->activeSelf());
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    // ActivateStory already shows slide 1, so the loop steps only seven times and the call after
    // it is the ninth step.
    if (n > 1) menu->NextSlide();
    EXPECT_EQ(menu->currentslide, n);
    EXPECT_EQ(slide->sprite, "UI/Story/Game_Story_" + std::to_string(n));
    EXPECT_EQ(Label("Panels/Story/Text"), texts->GetTextFromString("GAME_STORY_" + std::to_string(n)));
    EXPECT_FALSE(At("Panels/Loading")->activeSelf());
  }
  menu->NextSlide();
  EXPECT_EQ(menu->currentslide, 8);
  EXPECT_FALSE(At("Panels/Story")->activeSelf());
  EXPECT_TRUE(At("Panels/Loading")->activeSelf());
  EXPECT_TRUE(engine::FindObjectOfType<SceneController>()->loading());
}

TEST_F(TitleMenuPartsTest, TipsNeverRepeatAndAKeyWithoutTextLeavesTheTipShown) {
  Open();
  // A fixed seed makes the draws the same on every run, so a failure can be reproduced.
  engine::Random::InitState(1234);
  At("Panels/Loading")->SetActive(true);
  engine.RunFrames(2);
  auto* tips = At("Panels/Loading/Tip")->GetComponent<LoadingTips>();
  const auto* label = At("Panels/Loading/Tip")->GetComponent<engine::RichText>();
  ASSERT_FALSE(label->text.empty()) << "the first tip comes a frame after the start";
  int last = tips->lastTip;
  // Only neighbouring draws must differ, as 300 draws from 104 tips are bound to bring some back.
  // Independent draws would very probably repeat a neighbour at least once in so many.
  for (int i = 0; i < 300; ++i) {
    tips->LoadTip();
    ASSERT_NE(tips->lastTip, last) << "draw " << i;
    ASSERT_GE(tips->lastTip, 1);
    ASSERT_LE(tips->lastTip, 104);
    last = tips->lastTip;
  }
  // The rotation brings a new tip every 9 s.
  const std::string shown = label->text;
  engine.RunSeconds(9.1);
  EXPECT_NE(label->text, shown);

  data->dbaccess->dbManagerStatic->Execute("DELETE FROM Language WHERE Id LIKE 'LOADING_TIPS_%'");
  // Capturing starts after the texts are deleted, so earlier log lines stay out of the count.
  engine::LogCapture log;
  const std::string kept = label->text;
  // A set, because keys recur in 300 draws: a key drawn three times counts once here and must have
  // warned once. No frame runs in the loop, so the timed rotation cannot add a draw that the set
  // misses.
  std::set<std::string> drawn;
  for (int i = 0; i < 300; ++i) {
    tips->LoadTip();
    drawn.insert(tips->s);
  }
  EXPECT_EQ(label->text, kept);
  int warnings = 0;
  for (const auto& line : log.lines())
    if (line.text.find("has no text") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, static_cast<int>(drawn.size())) << "each key without a text is logged once";
}

}  // namespace
