// A new game's tutorial on the shipped first map: the steps watch the player's touches and the kingdom,
// hand over to the next step, and the skip or the last step give the player the whole HUD back with the
// kingdom no longer marked as new.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/citizens/CitizenController.h"
#include "game/combat/EnemyController.h"
#include "game/combat/ItemController.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/ClickEvent.h"
#include "game/kingdom/VisibleHelpFor3DUILink.h"
#include "game/kingdom/BuildingStats.h"
#include "engine/ui/UiLayout.h"
#include "game/interface/InputController.h"
#include "game/interface/TutorialInput.h"
#include "game/interface/UIController.h"
#include "game/interface/panels/PanelShow.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/KingdomController.h"
#include "game/localisation/TextManager.h"
#include "tests/game/interface/FirstMapScene.h"

namespace {

using Kind = engine::InputEvent::Kind;

class TutorialScene : public FirstMapScene {
 protected:
  // The shipped slot as a new game leaves it: still marked as new.
  std::string Slot() const override { return "UPDATE Kingdom SET Map = 1;"; }
  void SetUp() override {
    FirstMapScene::SetUp();
    if (HasFatalFailure()) return;
    ui = hub->uIC.get();
    ASSERT_NE(ui, nullptr);
    root = engine::GameObject::Find("GameController/MainCanvas/TutorialLayout/Tutorial");
    ASSERT_NE(Root(), nullptr) << "a new game keeps its tutorial";
  }

  engine::GameObject* Root() const { return root.get(); }
  // The step shown now, 0 for none.
  int StepShown() const {
    engine::GameObject* root = Root();
    if (!root || !root->activeInHierarchy()) return 0;
    for (int n = 1; n <= 11; ++n) {
      engine::Transform* step = root->transform()->Find("Tutorial_" + std::to_string(n));
      if (step && step->gameObject()->activeSelf()) return n;
    }
    return 0;
  }
  TutorialInput* Step(int n) const {
    engine::Transform* step = Root() ? Root()->transform()->Find("Tutorial_" + std::to_string(n)) : nullptr;
    return step ? step->gameObject()->GetComponent<TutorialInput>() : nullptr;
  }
  // Hands the tutorial to step n, as the steps before it would.
  void ShowOnly(int n) {
    for (int i = 1; i <= 11; ++i) PanelShow::Set(Step(i) ? Step(i)->gameObject() : nullptr, i == n);
    engine->Tick();
  }
  void Finger(Kind kind, int id, float x, float y) { input->Push(engine::InputEvent::Finger(kind, id, {x, y})); }
  // A drag of fingers 0 (and 1, 120 px to its right, when two) in ten frames.
  void Drag(float x0, float y0, float x1, float y1, bool twoFingers = false) {
    Finger(Kind::FingerDown, 0, x0, y0);
    if (twoFingers) Finger(Kind::FingerDown, 1, x0 + 120, y0);
    engine->Tick();
    for (int f = 1; f <= 10; ++f) {
      const float x = x0 + (x1 - x0) * f / 10.0f, y = y0 + (y1 - y0) * f / 10.0f;
      Finger(Kind::FingerMove, 0, x, y);
      if (twoFingers) Finger(Kind::FingerMove, 1, x + 120, y);
      engine->Tick();
    }
    Finger(Kind::FingerUp, 0, x1, y1);
    if (twoFingers) Finger(Kind::FingerUp, 1, x1 + 120, y1);
    engine->Tick();
    engine->Tick();
  }
  bool Click(const std::string& name) {
    engine::GameObject* node = PanelShow::Find(engine::GameObject::Find("GameController/MainCanvas"), name);
    engine::Button* button = node ? node->GetComponent<engine::Button>() : nullptr;
    return button && button->Click();
  }
  bool Shown(const engine::Ref<engine::GameObject>& node) const { return node && node->activeInHierarchy(); }
  // The main buttons that stand outside the main button section: recruit, goals, the daily reward and
  // construction, each on its canvas.
  static std::vector<engine::Button*> OutsideMainButtons() {
    static constexpr std::pair<const char*, const char*> places[] = {
        {"GameController/MainCanvas", "RecruitmentButton"},
        {"GameController/MainCanvas", "ObjectivesButton"},
        {"GameController/MainCanvas", "DailyRewardsWindow"},
        {"ConstructionCanvas", "ConstructionButton"}};
    std::vector<engine::Button*> buttons;
    for (const auto& [canvas, name] : places) {
      engine::GameObject* node = PanelShow::Find(engine::GameObject::Find(canvas), name);
      if (node && node->name() == "DailyRewardsWindow") node = PanelShow::Find(node, "Notification");
      if (auto* button = node ? node->GetComponent<engine::Button>() : nullptr) buttons.push_back(button);
    }
    return buttons;
  }
  int SavedNewGame() const {
    SQLite::Database slot((folder.Path() / "SaveSlot1.bytes").string(), SQLite::OPEN_READONLY);
    return slot.execAndGet("SELECT NewGame FROM Kingdom WHERE Id = 1").getInt();
  }

  UIController* ui = nullptr;
  engine::Ref<engine::GameObject> root;
};

TEST_F(TutorialScene, ANewGameOpensOnThePanStepWhichEndsOnlyOnAWideEnoughHorizontalDrag) {
  EXPECT_EQ(StepShown(), 1);
  EXPECT_TRUE(ui->TutorialActive);
  EXPECT_FALSE(Shown(ui->ResourcesSection));
  EXPECT_FALSE(Shown(ui->MainButtonSection));
  EXPECT_FALSE(Shown(ui->MiniMapIconsBackground));
  // A quarter of the 1280 px screen is 320 px: a drag must go further across; however far up, never.
  struct Case {
    float dx, dy;
    bool ends;
  } cases[] = {{0, 600, false}, {320, 0, false}, {-320, 0, false}, {321, 0, true}};
  for (const Case& c : cases) {
    Drag(400, 60, 400 + c.dx, 60 + c.dy);
    engine->RunSeconds(1.2);
    EXPECT_EQ(StepShown(), c.ends ? 2 : 1) << "a drag of " << c.dx << " across, " << c.dy << " up";
  }
  EXPECT_TRUE(ui->TutorialActive);
}

// The first step hides the main button section, and with it go the main buttons that stand outside it:
// through the camera steps none of them takes a tap, and they do again once the build step shows the
// section.
TEST_F(TutorialScene, TheMainButtonsOutsideTheSectionTakeNoTapUntilTheBuildStep) {
  const std::vector<engine::Button*> buttons = OutsideMainButtons();
  ASSERT_EQ(buttons.size(), 4u);
  int taps = 0;
  for (engine::Button* button : buttons) button->onClick.AddListener([&taps] { ++taps; });
  struct Case {
    int step;
    bool usable;
  } cases[] = {{1, false}, {2, false}, {3, false}, {4, true}};
  for (const Case& c : cases) {
    if (c.step > 1) ShowOnly(c.step);
    ASSERT_EQ(StepShown(), c.step);
    for (engine::Button* button : buttons) {
      // The daily reward's button shows only with a reward due; shown here so that a tap can reach it.
      button->gameObject()->SetActive(true);
      EXPECT_EQ(button->interactable, c.usable) << button->name() << " at step " << c.step;
      if (!c.usable) EXPECT_FALSE(button->Click()) << button->name() << " at step " << c.step;
    }
  }
  EXPECT_EQ(taps, 0);
}

TEST_F(TutorialScene, TheTurnStepEndsOnAWideTurnOrOnAnUpwardDragThatWrapsTheAngle) {
  for (const float up : {0.0f, 10.0f}) {
    ShowOnly(2);
    ASSERT_EQ(StepShown(), 2);
    // 300 px across turns 42 degrees; 10 px up wraps the up-down angle below 0 to near 360.
    Drag(300, 300, up > 0 ? 300 : 600, 300 + up, true);
    EXPECT_EQ(StepShown(), 2) << "the step waits 2 s";
    engine->RunSeconds(3.2);
    EXPECT_EQ(StepShown(), 3) << (up > 0 ? "10 px up" : "300 px across");
  }
  // A one-finger drag turns nothing.
  ShowOnly(2);
  Drag(300, 300, 900, 300);
  engine->RunSeconds(3.2);
  EXPECT_EQ(StepShown(), 2);
}

TEST_F(TutorialScene, TheZoomStepIgnoresAPinchBegunBeforeItAndEndsOnAWideOrNarrowPinch) {
  // Two fingers already down when the step starts: their spreading is not the step's.
  Finger(Kind::FingerDown, 0, 500, 300);
  Finger(Kind::FingerDown, 1, 700, 300);
  engine->Tick();
  ShowOnly(3);
  Finger(Kind::FingerMove, 0, 400, 300);
  Finger(Kind::FingerMove, 1, 800, 300);
  engine->RunSeconds(1.5);
  EXPECT_EQ(StepShown(), 3);
  Finger(Kind::FingerUp, 0, 400, 300);
  Finger(Kind::FingerUp, 1, 800, 300);
  engine->Tick();
  engine->Tick();
  // Then, from 200 px apart: 239 px (x 1.195) does not end it; 241 px (x 1.205) and 66 px (/ 3.03) do.
  struct Case {
    float to;
    bool ends;
  } cases[] = {{239, false}, {241, true}, {66, true}};
  for (const Case& c : cases) {
    ShowOnly(3);
    Finger(Kind::FingerDown, 0, 500, 300);
    engine->Tick();
    Finger(Kind::FingerDown, 1, 700, 300);
    engine->Tick();
    Finger(Kind::FingerMove, 1, 500 + c.to, 300);
    engine->Tick();
    Finger(Kind::FingerUp, 0, 500, 300);
    Finger(Kind::FingerUp, 1, 500 + c.to, 300);
    engine->Tick();
    engine->Tick();
    engine->RunSeconds(1.2);
    EXPECT_EQ(StepShown(), c.ends ? 4 : 3) << "fingers " << c.to << " px apart";
  }
}

TEST_F(TutorialScene, TheBottomBarStepPointsAtEachLowerButtonWithItsText) {
  ShowOnly(10);
  TutorialInput* step = Step(10);
  ASSERT_NE(step, nullptr);
  engine::RichText* label = step->Item(0)->GetComponentInChildren<engine::RichText>(true);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetText(), hub->textManager->GetTextFromString("TUTORIAL_BOTTOMBAR_0"));
  engine::GameObject* row = step->Item(3);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->activeSelf()) << "the lower row opens for the step";
  engine::GameObject* pointer = step->Item(1);
  for (int e = 4; e <= 10; ++e) {
    step->NextTutorialStepActivated();
    engine->RunSeconds(0.8);
    EXPECT_EQ(label->GetText(), hub->textManager->GetTextFromString("TUTORIAL_BOTTOMBAR_" + std::to_string(e)));
    if (engine::GameObject* target = step->Item(e)) {
      EXPECT_TRUE(target->activeSelf());
      // The step takes its pointer back the moment it has shown the last button (checked below).
      if (e < 10)
        EXPECT_NEAR(pointer->GetComponent<engine::RectTransform>()->position().x,
                    target->GetComponent<engine::RectTransform>()->position().x, 1.0f)
            << "the pointer over lower button " << e - 4;
    }
  }
  EXPECT_EQ(StepShown(), 10) << "the last text waits for Next";
  EXPECT_EQ(pointer->transform()->parent(), step->transform()) << "the pointer back under its step";
  step->NextTutorialStepActivated();
  engine->RunSeconds(1.5);
  EXPECT_EQ(StepShown(), 11);
}

TEST_F(TutorialScene, TheClosingStepEndsTheTutorialAndTheKingdomIsNoLongerNew) {
  ShowOnly(11);
  EXPECT_TRUE(Shown(ui->MiniMapIconsBackground)) << "the minimap comes back with the closing step";
  ASSERT_TRUE(Click("TutorialEndButton"));
  EXPECT_FALSE(hub->kingdomControl->NewGame);
  EXPECT_EQ(SavedNewGame(), 0);
  engine->RunSeconds(1.5);
  EXPECT_EQ(Root(), nullptr);
  EXPECT_FALSE(ui->TutorialActive);
  EXPECT_TRUE(Shown(ui->ResourcesSection));
  EXPECT_TRUE(Shown(ui->MainButtonSection));
  for (engine::Button* button : OutsideMainButtons()) EXPECT_TRUE(button->interactable) << button->name();
}

// The skip, wherever the player is: nothing of the tutorial is left, the HUD is whole, waves come again.
class TutorialSkipTest : public TutorialScene, public ::testing::WithParamInterface<int> {};

TEST_P(TutorialSkipTest, LeavesNoTutorialTheWholeHudAndAKingdomNoLongerNew) {
  const int at = GetParam();
  if (at > 1) ShowOnly(at);
  ASSERT_EQ(StepShown(), at);
  engine->RunSeconds(1.0);
  ASSERT_TRUE(Click("SkipTutorialButton"));
  EXPECT_TRUE(hub->inputControl->MenusActive()) << "the confirmation holds the world";
  ASSERT_TRUE(Click("SkipTutorialYes"));
  EXPECT_FALSE(hub->inputControl->MenusActive());
  EXPECT_FALSE(hub->kingdomControl->NewGame);
  EXPECT_EQ(SavedNewGame(), 0) << "saved at once";
  EXPECT_FALSE(ui->TutorialActive);
  engine->RunSeconds(1.0);
  EXPECT_EQ(Root(), nullptr);
  EXPECT_EQ(engine::Object::FindObjectOfType<TutorialInput>(true), nullptr);
  EXPECT_TRUE(Shown(ui->ResourcesSection));
  EXPECT_TRUE(Shown(ui->MainButtonSection));
  EXPECT_TRUE(Shown(ui->MiniMapIconsBackground));
  const std::vector<engine::Button*> outside = OutsideMainButtons();
  EXPECT_EQ(outside.size(), 4u);
  for (engine::Button* button : outside) EXPECT_TRUE(button->interactable) << button->name();
  engine::GameObject* row = PanelShow::Find(ui->HudLayout->placed(), "LoweMenuButtonsContainer");
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->activeSelf()) << "the lower row closed";
  // A second skip finds nothing to do, and no step's routine runs on: the tutorial's own wave never comes.
  ui->SkipTutorial();
  engine->RunSeconds(15.0);
  EXPECT_FALSE(hub->enemyControl->kingdomUnderAttack);
  // With the tutorial gone a wave can come.
  hub->enemyControl->LoadEnemyWave();
  EXPECT_TRUE(hub->enemyControl->kingdomUnderAttack);
}

INSTANTIATE_TEST_SUITE_P(AtSteps, TutorialSkipTest, ::testing::Values(1, 6, 8, 10),
                         [](const ::testing::TestParamInfo<int>& info) { return "Step" + std::to_string(info.param); });

TEST_F(TutorialScene, TheFirstThreeHandOversAndAHiddenTutorialThatIsSkippedLater) {
  ui->TutorialEnd(1);
  engine->Tick();
  EXPECT_EQ(StepShown(), 2);
  ui->TutorialEnd(2);
  engine->Tick();
  EXPECT_EQ(StepShown(), 3);
  ui->TutorialEnd(7);
  engine->Tick();
  EXPECT_EQ(StepShown(), 3) << "other numbers do nothing";
  ui->TutorialEnd(3);
  engine->Tick();
  ASSERT_NE(Root(), nullptr) << "hidden, not destroyed";
  EXPECT_FALSE(Root()->activeSelf());
  ui->SkipTutorial();
  engine->RunSeconds(0.5);
  EXPECT_EQ(Root(), nullptr);
}

}  // namespace

namespace {

// A new kingdom a few steps on: a house at the middle and a farm at (22, -4) where the farmer works.
class TutorialKingdomScene : public TutorialScene {
 protected:
  std::string Slot() const override {
    return R"sql(
      UPDATE Kingdom SET Map = 1, Food = 100, Storage = 5000;
      UPDATE Playercitizens SET Workbuilding = 3 WHERE Id = 2;
      INSERT INTO Playerbuildings (Id, Buildingkind, Xposition, Zposition, Worker1)
        VALUES (2, 3, -20, 20, 0), (3, 4, 22, -4, 2);)sql";
  }
};

TEST_F(TutorialKingdomScene, TheCombatStepSendsItsOwnWaveAndEndsFiveSecondsAfterIt) {
  EnemyController* enemies = hub->enemyControl.get();
  CitizenController* roster = hub->citizControl.get();
  ShowOnly(6);
  // Nothing comes while the step waits for the player: no wave of the countdown either.
  engine->RunSeconds(20.0);
  EXPECT_FALSE(enemies->kingdomUnderAttack);
  // The King selected, still peaceful, his attitude button shown: the step waits for the player to
  // set him offensive, as a new kingdom's one fighter.
  roster->SelectCitizen(roster->citizenList.front().get());
  ui->CitizenSelected();
  engine->RunSeconds(3.0);
  EXPECT_FALSE(enemies->kingdomUnderAttack);
  ASSERT_TRUE(Click("ButtonCitizenAttitude"));
  EXPECT_TRUE(roster->citizenList.front()->combatAttitude) << "the King's attitude is the player's to set";
  engine->RunSeconds(3.0);
  EXPECT_TRUE(enemies->kingdomUnderAttack);
  const int wave = enemies->waveNum;
  // The wave over, the step holds 5 s more (and the hand-over's second).
  engine->RunSeconds(4.0);
  enemies->kingdomUnderAttack = false;
  engine->RunSeconds(5.5);
  EXPECT_EQ(StepShown(), 6);
  engine->RunSeconds(2.0);
  EXPECT_EQ(StepShown(), 7);
  EXPECT_EQ(enemies->waveNum, wave) << "no other wave came";
}

TEST_F(TutorialKingdomScene, TheCollectStepEndsOnTheSecondBuildingsButtonAndALaterTapDoesNothing) {
  BuildingStats* farm = hub->buildingControl->bStatsList.size() > 1 ? hub->buildingControl->bStatsList[1].get() : nullptr;
  ASSERT_NE(farm, nullptr);
  ShowOnly(8);
  TutorialInput* step = Step(8);
  VisibleHelpFor3DUILink* link = farm->BuildingResourceGatheringLocationController.get();
  ASSERT_NE(link, nullptr);
  for (int i = 0; i < 1200 && !(link->GatheringButton && link->GatheringButton->gameObject()->activeInHierarchy()); ++i)
    engine->RunSeconds(0.1);
  ASSERT_TRUE(link->GatheringButton) << "the farm shows its button";
  engine::Button* button = link->GatheringButton->gameObject()->GetComponent<engine::Button>();
  engine->RunSeconds(2.0);
  EXPECT_EQ(StepShown(), 8);
  ASSERT_TRUE(button->Click());
  engine->RunSeconds(2.5);
  EXPECT_EQ(StepShown(), 9);
  // The step is over: its listener is gone, a tap on the pooled button changes nothing of it.
  step->resourcesCollected = false;
  button->onClick.Invoke();
  EXPECT_FALSE(step->resourcesCollected);
}

TEST_F(TutorialKingdomScene, TheCollectStepWaitsForASecondBuildingAndEndsAtOnceWithAutomaticGathering) {
  // One building only: the step waits, reading nothing past the list.
  auto& list = hub->buildingControl->bStatsList;
  const auto second = list[1];
  list.resize(1);
  engine::PlayerPrefs::SetInt("AutoResGather", 1);
  ShowOnly(8);
  engine->RunSeconds(3.0);
  EXPECT_EQ(StepShown(), 8);
  list.push_back(second);
  engine->RunSeconds(2.5);
  EXPECT_EQ(StepShown(), 9) << "with automatic gathering there is no button to tap";
}

// The equip step as a player plays it: wave 1's sword is the kingdom's, the step points at the citizen's
// sheet once a citizen is selected, and the player puts the sword on from the sheet's Gear page.
TEST_F(TutorialKingdomScene, TheEquipStepEndsWhenThePlayerPutsWaveOnesItemOnFromTheSheet) {
  ItemController* items = hub->itemController.get();
  CitizenController* roster = hub->citizControl.get();
  ASSERT_NE(items, nullptr);
  ShowOnly(9);
  engine->RunSeconds(1.5);
  ASSERT_FALSE(items->GameItems.empty());
  items->PrepareItemRewardsAndUIAnimation(1, 3, 0, 0, 5);
  ASSERT_EQ(items->playerItems.size(), 1u);
  engine->RunSeconds(1.0);
  engine::GameObject* pointer = Step(9)->tutorialList[1].get();
  ASSERT_NE(pointer, nullptr);
  EXPECT_FALSE(pointer->activeSelf()) << "no citizen selected yet";
  roster->SelectCitizen(roster->citizenList.front().get());
  ui->CitizenSelected();
  engine->RunSeconds(0.5);
  EXPECT_TRUE(pointer->activeSelf()) << "the step points at the citizen's sheet";
  ASSERT_TRUE(Click("ButtonOpenCitizen"));
  ASSERT_TRUE(Click("OpenInventory"));
  engine->RunSeconds(0.5);
  EXPECT_EQ(StepShown(), 9);
  ASSERT_TRUE(Click("Item" + std::to_string(items->playerItems.front()->Id)));
  ASSERT_TRUE(Click("EquipButton"));
  EXPECT_EQ(items->playerItems.front()->Id_Owner, roster->citizenList.front()->Id());
  engine->RunSeconds(1.5);
  EXPECT_EQ(StepShown(), 10);
}

TEST_F(TutorialKingdomScene, TheEquipStepEndsOnceTheFirstItemHasAnOwner) {
  ItemController* items = hub->itemController.get();
  ASSERT_NE(items, nullptr);
  ShowOnly(9);
  engine->RunSeconds(1.5);
  EXPECT_EQ(StepShown(), 9) << "no item yet";
  ASSERT_FALSE(items->GameItems.empty());
  items->AddItem(items->GameItems.begin()->first);
  engine->RunSeconds(1.5);
  EXPECT_EQ(StepShown(), 9) << "owned, worn by nobody";
  items->playerItems.front()->Id_Owner = 2;
  engine->RunSeconds(1.5);
  EXPECT_EQ(StepShown(), 10);
}

}  // namespace
