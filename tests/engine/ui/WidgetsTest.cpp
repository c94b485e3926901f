/*
 * Checks the UI widgets from the caller's side: toggle groups, dropdown, grid layout, tooltips,
 * button press hook, scrollbar and scaled rectangles. Each test gets a new fixture with its own
 * engine, creates the objects it needs and compares their state with exact values. Change
 * callbacks write into a list, so a test can check the order of reports and also that nothing was
 * reported. Layout numbers count y upwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/Tooltip.h"
#include "engine/ui/TooltipManager.h"
#include "engine/ui/TooltipTrigger.h"

namespace {

using engine::GameObject;
using engine::Toggle;

class WidgetsTest : public ::testing::Test {
 protected:
  // Three toggles in one group; every change any of them reports is written to `heard` in order.
  void MakeGroup(bool allowSwitchOff) {
    GameObject* holder = GameObject::Create("Group");
    group = holder->AddComponent<engine::ToggleGroup>();
    // Set before any toggle joins. Even with false the group starts with nothing ticked, which is
    // why the first entry heard can be "A+".
    group->allowSwitchOff = allowSwitchOff;
    for (const char* name : {"A", "B", "C"}) {
      Toggle* toggle = GameObject::Create(name, holder->transform())->AddComponent<Toggle>();
      toggle->SetGroup(group);
      // The lambda copies the name pointer; it points to a string literal, so it stays valid after
      // the loop. B ticked and then unticked gives "B+", "B-".
      toggle->onValueChanged.Subscribe(
          [this, name](bool on) { heard.push_back(std::string(name) + (on ? "+" : "-")); });
      toggles.push_back(toggle);
    }
  }

  engine::Engine engine;
  engine::ToggleGroup* group = nullptr;
  std::vector<Toggle*> toggles;
  std::vector<std::string> heard;
};

TEST_F(WidgetsTest, AGroupSwitchesTheOldToggleOffBeforeTheNewOneReports) {
  MakeGroup(false);
  toggles[0]->SetIsOn(true);
  // C takes the tick from A. A must report first, so that no listener hears of C while A still
  // counts as ticked.
  toggles[2]->Click();
  EXPECT_EQ(heard, (std::vector<std::string>{"A+", "A-", "C+"}));
  EXPECT_FALSE(toggles[0]->isOn);
  EXPECT_TRUE(toggles[2]->isOn);

  // The last tick cannot be taken back without another in its place; setting the same state is silent.
  heard.clear();
  toggles[2]->Click();
  toggles[2]->SetIsOn(false);
  toggles[2]->SetIsOn(true);
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(toggles[2]->isOn);

  // Without notifying, the group still keeps one ticked, and nobody hears of it.
  toggles[1]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(toggles[2]->isOn);
  EXPECT_TRUE(toggles[1]->isOn);

  // A toggle outside play leaves the group; the group then governs only the others.
  toggles[0]->gameObject()->SetActive(false);
  // A is inactive here, so ticking it must not untick B. The group's list has shrunk from three
  // toggles to two.
  toggles[0]->SetIsOn(true);
  EXPECT_TRUE(toggles[1]->isOn);
  EXPECT_EQ(group->toggles().size(), 2u);
}

TEST_F(WidgetsTest, AGroupThatAllowsSwitchOffAndTapsThatAreRefused) {
  MakeGroup(true);
  toggles[1]->Click();
  toggles[1]->Click();
  EXPECT_EQ(heard, (std::vector<std::string>{"B+", "B-"}));
  EXPECT_FALSE(group->AnyTogglesOn());

  heard.clear();
  // Two separate ways to refuse a tap: B is not interactable, C is a disabled component.
  toggles[1]->interactable = false;
  toggles[1]->Click();
  toggles[2]->SetEnabled(false);
  toggles[2]->Click();
  EXPECT_TRUE(heard.empty());
  // Code may still set a toggle the player cannot tap.
  toggles[1]->SetIsOn(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"B+"}));
}

TEST_F(WidgetsTest, DropdownKeepsItsChoiceAcrossARebuild) {
  auto* dropdown = GameObject::Create("Choice")->AddComponent<engine::Dropdown>();
  std::vector<int> chosen;
  dropdown->onValueChanged.Subscribe([&](int index) { chosen.push_back(index); });
  dropdown->AddOptions({"Peaceful", "Easy", "Normal", "Hard"});
  // Only changes are reported: 2 is heard once although set twice, and 9 is cut to the last of
  // four options, index 3.
  dropdown->SetValue(2);
  dropdown->SetValue(2);
  dropdown->SetValue(9);
  EXPECT_EQ(chosen, (std::vector<int>{2, 3}));
  EXPECT_EQ(dropdown->captionText(), "Hard");

  // Clearing empties the caption but keeps index 3, so the new list shows its own fourth entry.
  // Neither step reports a change, nor does the quiet move to 0 below.
  dropdown->ClearOptions();
  EXPECT_EQ(dropdown->captionText(), "");
  dropdown->AddOptions({"Pacífico", "Fácil", "Normal", "Difícil"});
  EXPECT_EQ(dropdown->captionText(), "Difícil");
  dropdown->SetValueWithoutNotify(-4);
  EXPECT_EQ(dropdown->value, 0);
  EXPECT_EQ(chosen.size(), 2u);
}

TEST_F(WidgetsTest, AGridPlacesItsShownChildrenInRowsFromTheTopLeftEvenThoseMadeLater) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  GameObject* holder = GameObject::Create("Grid", canvas->transform());
  auto* area = holder->AddComponent<engine::RectTransform>();
  // With anchors and pivot at zero the anchored position is the lower left corner: the area runs
  // from (100, 100) to (500, 400).
  area->anchorMin = area->anchorMax = area->pivot = {0, 0};
  area->anchoredPosition = {100, 100};
  area->sizeDelta = {400, 300};
  auto* grid = holder->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 5};
  grid->columns = 2;
  for (const char* name : {"A", "Hidden", "B"}) GameObject::Create(name, holder->transform());
  GameObject::Find("Hidden")->SetActive(false);
  engine.RunFrames(1);
  GameObject::Create("C", holder->transform());  // made at run time, placed after the frame
  engine.RunFrames(1);
  auto at = [](const char* name) { return engine::RectTransform::ScreenRect(GameObject::Find(name)); };
  // The first row hangs from the top edge: 400 - 50 = 350. The second column starts at 100 + 100 +
  // 10 = 210, the second row at 350 - 50 - 5 = 295. C is the third shown child, so with two
  // columns it opens that row.
  EXPECT_EQ(at("A"), (engine::Rect{100, 350, 100, 50}));
  EXPECT_EQ(at("B"), (engine::Rect{210, 350, 100, 50})) << "the hidden child takes no cell";
  EXPECT_EQ(at("C"), (engine::Rect{100, 295, 100, 50}));
}

TEST_F(WidgetsTest, TooltipsFillPlaceholdersAndHideWithTheirTrigger) {
  GameObject* panel = GameObject::Create("Tooltip");
  auto* heading = GameObject::Create("Heading", panel->transform())->AddComponent<engine::RichText>();
  auto* body = GameObject::Create("Body", panel->transform())->AddComponent<engine::RichText>();
  heading->SetText("Gold");
  body->SetText("%BodyText% (%Amount% a day)");
  auto* tooltip = panel->AddComponent<engine::Tooltip>();
  tooltip->textFields = {heading, body};
  panel->SetActive(false);
  auto* manager = GameObject::Create("Tips")->AddComponent<engine::TooltipManager>();

  auto* first = GameObject::Create("GoldIcon")->AddComponent<engine::TooltipTrigger>();
  first->tooltip = tooltip;
  first->AddParameter("%BodyText%", "Pays the army");
  first->AddParameter("%Amount%", "%Amount%%Amount%");
  auto* second = GameObject::Create("FoodIcon")->AddComponent<engine::TooltipTrigger>();
  second->tooltip = tooltip;
  second->AddParameter("%BodyText%", "Feeds everyone");

  manager->Show(*first);
  ASSERT_TRUE(panel->activeSelf());
  // A value that contains its own placeholder is not replaced again.
  EXPECT_EQ(tooltip->shownTexts(),
            (std::vector<std::string>{"Gold", "Pays the army (%Amount%%Amount% a day)"}));
  // The filled text is kept apart from the field's own text. If the placeholders were overwritten,
  // the second trigger would have nothing left to fill.
  EXPECT_EQ(body->text, "%BodyText% (%Amount% a day)");

  manager->Show(*second);
  EXPECT_EQ(tooltip->shownFor(), second);
  // The second trigger gives no value for %Amount%, so it stays as written; the first trigger's
  // value must not linger.
  EXPECT_EQ(tooltip->shownTexts().at(1), "Feeds everyone (%Amount% a day)");
  // Switching off a trigger that is not the one shown leaves the tooltip; its own trigger hides it.
  first->SetEnabled(false);
  EXPECT_TRUE(tooltip->shown());
  second->SetEnabled(false);
  EXPECT_FALSE(tooltip->shown());
  EXPECT_FALSE(panel->activeSelf());

  second->SetEnabled(true);
  manager->Show(*second);
  manager->HideAll();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(manager->current(), nullptr);
}

TEST_F(WidgetsTest, ThePressHookRunsBeforeEveryClickOfButtonsMadeAtAnyTime) {
  engine::Button::SetPressHook([this] { heard.push_back("hook"); });
  auto* button = GameObject::Create("Later")->AddComponent<engine::Button>();
  button->onClick.AddListener([this] { heard.push_back("click"); });
  EXPECT_TRUE(button->Click());
  button->interactable = false;
  EXPECT_FALSE(button->Click());
  // An empty function takes the hook away. The class holds the hook and the hook captures this
  // fixture, so it must go before the test ends. The last click adds only "click"; the refused one
  // added nothing, not even "hook".
  engine::Button::SetPressHook({});
  button->interactable = true;
  button->Click();
  EXPECT_EQ(heard, (std::vector<std::string>{"hook", "click", "click"}));
}

TEST_F(WidgetsTest, AScrollbarSetQuietlyTellsNobody) {
  auto* bar = GameObject::Create("Bar")->AddComponent<engine::Scrollbar>();
  bar->onValueChanged.Subscribe([this](float v) { heard.push_back(std::to_string(v)); });
  // 1.5 is cut to the upper limit of 1. The value changes, yet the quiet setter reports nothing.
  bar->SetValueWithoutNotify(1.5f);
  EXPECT_EQ(bar->value, 1.0f);
  EXPECT_TRUE(heard.empty());
  bar->SetValue(0.5f);
  EXPECT_EQ(heard, std::vector<std::string>{std::to_string(0.5f)});
}

}  // namespace

namespace {

TEST_F(WidgetsTest, ANodesScaleGrowsItAboutItsPivotWithWhatItHoldsAndWhereItCatchesPresses) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  GameObject* button = GameObject::Create("Button", canvas->transform());
  auto* place = button->AddComponent<engine::RectTransform>();
  place->anchorMin = place->anchorMax = {0, 0};
  place->anchoredPosition = {200, 200};
  place->sizeDelta = {100, 100};
  button->AddComponent<engine::Image>();
  GameObject* icon = GameObject::Create("Icon", button->transform());
  auto* iconPlace = icon->AddComponent<engine::RectTransform>();
  iconPlace->sizeDelta = {40, 40};
  iconPlace->anchoredPosition = {10, 0};
  const float s = engine::RectTransform::ScaleFactor();
  ASSERT_FLOAT_EQ(s, 1.0f) << "the fixture's screen is the reference one";

  button->transform()->SetLocalScale({1.5f, 1.5f, 1.0f});
  // Unscaled, the button covers 150 to 250 around its pivot at 200. Half its size becomes 50 * 1.5
  // = 75, so it starts at 125.
  EXPECT_EQ(engine::RectTransform::ScreenRect(button), (engine::Rect{125, 125, 150, 150}));
  // The offset scales too: the icon's centre is at x 200 + 10 * 1.5 = 215, and half its grown size
  // is 30, giving 185 and 170.
  EXPECT_EQ(engine::RectTransform::ScreenRect(icon), (engine::Rect{185, 170, 60, 60}))
      << "the icon grows and keeps its place in the button";
  std::vector<engine::Rect> drawn;
  engine::CanvasWalk::ForEachShown([&](GameObject& node, const engine::Rect& rect) {
    if (&node == icon) drawn.push_back(rect);
  });
  EXPECT_EQ(drawn, (std::vector<engine::Rect>{{185, 170, 60, 60}})) << "drawn where it is measured";
  // (130, 130) is inside the grown button, which starts at 125, but outside the unscaled one,
  // which starts at 150. The icon is not under this point.
  EXPECT_EQ(engine::EventSystem::RaycastAll({130, 130}).size(), 1u) << "the grown corner catches a press";
  button->transform()->SetLocalScale(engine::Vector3::one());
  EXPECT_TRUE(engine::EventSystem::RaycastAll({130, 130}).empty());
}

}  // namespace
