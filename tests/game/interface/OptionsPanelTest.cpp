// The options menu and the game guide on the first map as it ships: the switches brought into line with
// the stored options, the difficulty row, its confirmation, the guide's texts and the back key's order.
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPath.h"
#include "game/data/tables/PlayerOptions.h"
#include "game/interface/InputController.h"
#include "game/interface/panels/GameGuidePanel.h"
#include "game/interface/panels/PanelBinder.h"
#include "game/interface/panels/OptionsPanel.h"
#include "game/kingdom/DifficultyController.h"
#include "game/kingdom/GameOptions.h"
#include "game/localisation/LanguageApply.h"
#include "tests/game/interface/FirstMapScene.h"

namespace {

using engine::GameObject;

class OptionsPanelTest : public FirstMapScene {
 protected:
  std::string Slot() const override {
    return "UPDATE Kingdom SET NewGame = 0, Map = 1; UPDATE PlayerOptions SET DayNight = 1, Difficulty = 'NORMAL', "
           "Language = 'English';";
  }
  UIController& ui() { return *hub->uIC; }
  OptionsPanel& options() { return *ui().optionsPanel(); }
  GameObject* Node(const char* name) { return engine::UiPath::Find(ui().OptionsMenu.get(), name); }
  GameObject* Find(const char* name) { return PanelBinder::FindByName(ui().OptionsMenu.get(), name); }
  void Click(const char* name) {
    GameObject* node = Find(name);
    ASSERT_NE(node, nullptr) << name;
    ASSERT_TRUE(node->GetComponent<engine::Button>()->Click()) << name;
    engine->Tick();
  }
  bool Shown(const char* name) {
    GameObject* node = Find(name);
    return node && node->activeInHierarchy();
  }
  // Which of the four difficulty buttons is white.
  std::vector<bool> White() {
    std::vector<bool> white;
    for (int i = 0; i < 4; ++i)
      white.push_back(options().DifficultyPannel->transform()->GetChild(i)->gameObject()->GetComponent<engine::Image>()->color ==
                      engine::Color::white());
    return white;
  }
  bool Blocked() {
    return options().EasyDifficultyBlocker->activeSelf() && options().NormalDifficultyBlocker->activeSelf() &&
           options().HardDifficultyBlocker->activeSelf();
  }
  std::string Label(const char* path) {
    GameObject* node = engine::UiPath::Find(options().GameGuide.get(), path);
    return node ? node->GetComponent<engine::TextGraphic>()->text : "<none>";
  }
};

TEST_F(OptionsPanelTest, TheDifficultyRowMarksItsOwnOrderAndPacificBlocksTheOthersForGood) {
  ASSERT_NE(ui().OptionsMenu.get(), nullptr);
  EXPECT_EQ(ui().OptionsMenu->transform()->GetSiblingIndex(), 24)
      << "the options are the canvas's menu 24, after the continued game's tutorial went";
  // The loaded kingdom's NORMAL, in the row's own order (not the enumeration's).
  EXPECT_EQ(White(), (std::vector<bool>{false, false, true, false}));
  struct Case {
    const char* name;
    std::vector<bool> white;
    bool blocked;
  };
  const Case cases[] = {{"HARD", {false, false, false, true}, false},
                        {"EASY", {false, true, false, false}, false},
                        {"nonsense", {true, false, false, false}, false},
                        {"", {true, false, false, false}, false},
                        {"PACIFIC", {true, false, false, false}, true},
                        // Once shown, the blockers stay while the scene runs.
                        {"NORMAL", {false, false, true, false}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui().ChangeDifficulty(c.name);
    EXPECT_EQ(White(), c.white);
    EXPECT_EQ(Blocked(), c.blocked);
  }
}

TEST_F(OptionsPanelTest, StoredOptionsSetTheSwitchesAndOnlyDayAndNightAndTheSoundTellTheirHandlers) {
  struct Case {
    const char* what;
    const char* preference;  // nullptr: none stored
    bool ticked;
  };
  const Case cases[] = {{"disabled", "disabled", false}, {"missing", nullptr, false}, {"active", "active", true}};
  const std::pair<engine::Toggle*, const char*> graphics[] = {{options().Shadows.get(), "Shadows"},
                                                              {options().WaterGraphics.get(), "AdvancedGraphics"},
                                                              {options().AutoGraphics.get(), "AutoPerformance"},
                                                              {options().EnviromentWeather.get(), "EnviromentWeather"}};
  int told = 0;
  for (const auto& [toggle, key] : graphics) {
    ASSERT_NE(toggle, nullptr) << key;
    toggle->onValueChanged.Subscribe([&told](bool) { ++told; });
  }
  GameOptions& game = *hub->gameOptions;
  const bool shadowsBefore = game.shadows;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [toggle, key] : graphics) {
      toggle->SetIsOnWithoutNotify(!c.ticked);
      if (c.preference)
        engine::PlayerPrefs::SetString(key, c.preference);
      else
        engine::PlayerPrefs::DeleteKey(key);
    }
    SQL::Tablas::PlayerOptions row = game.Options();
    row.DayNight = false;
    row.CameraZoom = 42.0f;
    ui().LoadPlayerOptionsMenu(row);
    for (const auto& [toggle, key] : graphics) EXPECT_EQ(toggle->isOn, c.ticked) << key;
    EXPECT_EQ(told, 0) << "the graphics switches are set silently";
    EXPECT_EQ(game.shadows, shadowsBefore);
    EXPECT_FLOAT_EQ(options().CamZoom->value, 42.0f);
  }
  // The day and night switch was set so that its handler ran: the kingdom's option follows it.
  EXPECT_FALSE(options().DayNight->isOn);
  EXPECT_FALSE(game.DayNight);
  EXPECT_FALSE(game.Options().DayNight);
}

TEST_F(OptionsPanelTest, AnOptionsVisitSavesTheSwitchesTheDifficultyAndReadsTheGuideBeforeClosing) {
  InputController& input = *hub->inputControl;
  GameObject* hud = ui().HudLayout->placed();
  GameObject* open = engine::UiPath::Find(hud, "MainButtonSection/LoweMenuButtonsContainer/LowerMenuButtons/OptionsButton");
  ASSERT_NE(open, nullptr);
  ASSERT_TRUE(open->GetComponent<engine::Button>()->Click());
  engine->Tick();
  EXPECT_TRUE(ui().OptionsMenu->activeSelf());
  EXPECT_TRUE(Shown("OptionsBackground"));
  EXPECT_TRUE(input.menusActive);

  // The switch's handler is GameOptions', bound in the layout: the slot's row follows the tap.
  ASSERT_TRUE(options().DayNight->isOn);
  options().DayNight->Click();
  engine->Tick();
  EXPECT_FALSE(hub->gameOptions->Options().DayNight);

  // A new difficulty asks first; the answer becomes the kingdom's and the mark moves under it.
  Click("DifficultyEasy");
  EXPECT_TRUE(Shown("Change_Dificulty_Confirm_Pannel"));
  EXPECT_FALSE(Shown("DifficultyPasiveChangeWarning"));
  Click("DifficultyConfirmButton");
  EXPECT_FALSE(Shown("Change_Dificulty_Confirm_Pannel"));
  EXPECT_EQ(hub->DifController->actualDifficulty, Difficulty::EASY);
  EXPECT_EQ(hub->gameOptions->Options().Difficulty, "EASY");
  EXPECT_EQ(White(), (std::vector<bool>{false, true, false, false}));
  auto* mark = Find("Mark1")->GetComponent<engine::RectTransform>();
  auto* indicator = Find("DifficultySelector_Indicator_OptionsMenu")->GetComponent<engine::RectTransform>();
  EXPECT_FLOAT_EQ(indicator->anchoredPosition.x, mark->anchoredPosition.x);
  // Cancelling a choice lets the same button ask again.
  Click("DifficultyHard");
  Click("DifficultyCancelButton");
  Click("DifficultyHard");
  EXPECT_TRUE(Shown("Change_Dificulty_Confirm_Pannel"));
  Click("DifficultyCancelButton");
  EXPECT_EQ(hub->DifController->actualDifficulty, Difficulty::EASY);

  // The guide: an entry shows its title and its body, each "$" a line break.
  Click("GameGuideButton");
  EXPECT_TRUE(Shown("GameGuide"));
  EXPECT_TRUE(Shown("GameCategory"));
  EXPECT_FALSE(Shown("ResourcesCategory"));
  Click("GG_GAME_DIFFICULTY_TITLE");
  EXPECT_EQ(Label("InfoSection/Scroll View/Viewport/Content/InfoTitle"), "Difficulty");
  const std::string body = Label("InfoSection/Scroll View/Viewport/Content/InfoPanel");
  EXPECT_EQ(body.rfind("There are four difficulties.\r\nPacific: ", 0), 0u) << body;
  EXPECT_EQ(body.find('$'), std::string::npos);
  // An entry of the second key set, in its own category.
  Click("MountsCategoryButton");
  EXPECT_FALSE(Shown("GameCategory"));
  Click("GG_GEAR_SETS_TITLE");
  EXPECT_NE(Label("InfoSection/Scroll View/Viewport/Content/InfoPanel"), "");

  // The back key's order: the guide first, the options menu and the paused world staying; then the menu.
  ui().CloseOptionsMenu();
  EXPECT_FALSE(Shown("GameGuide"));
  EXPECT_FALSE(Find("InfoSection")->activeSelf());
  EXPECT_TRUE(Shown("OptionsBackground"));
  EXPECT_TRUE(input.menusActive);
  Click("OptionsCloseButton");
  EXPECT_FALSE(ui().OptionsMenu->activeSelf());
  EXPECT_FALSE(input.menusActive);
  // Opened again, the options show (the back key hid them on the way out).
  ASSERT_TRUE(open->GetComponent<engine::Button>()->Click());
  EXPECT_TRUE(Shown("OptionsBackground"));
}

TEST_F(OptionsPanelTest, AGuideEntryWithoutItsBodyShowsItsTitleAndLogsTheMissingText) {
  GameObject* guide = options().GameGuide.get();
  GameObject* entries = GameObject::Create("Entries", GameObject::Create("Extra", guide->transform())->transform());
  GameObject* entry = GameObject::Create("RATE_TITLE", entries->transform());
  entry->AddComponent<LanguageApply>()->ID_Text = Text_Enums::RATE_TITLE;
  engine::LogCapture log;
  ui().SetGameGuideTexts(entry);
  EXPECT_NE(Label("InfoSection/Scroll View/Viewport/Content/InfoTitle"), "");
  EXPECT_EQ(Label("InfoSection/Scroll View/Viewport/Content/InfoPanel"), "");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RATE_INFO_1")) << log.Text();
  EXPECT_EQ(GameGuidePanel::BodyKey("GG_A_TITLE"), "GG_A_INFO_1");
}

}  // namespace
