// The menu gate on the first map as the game ships it: the real scene, a continued slot, every panel the
// game has so far opened as the player opens it. Under an open panel the citizens' trees wait, the HUD's
// bar is hidden, the waves' countdown counts two thirds and a due wave waits for the close; the panel's
// own close releases the gate. The welcome panel holds the world from the scene's load, the countdown
// with it.
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DateTime.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPath.h"
#include "game/citizens/CitizenController.h"
#include "game/combat/EnemyController.h"
#include "game/foundation/GameController.h"
#include "game/interface/InputController.h"
#include "game/interface/UIController.h"
#include "game/kingdom/DailyRewardsInterface.h"
#include "game/kingdom/GameRequirementController.h"
#include "game/kingdom/InGameEventManager.h"
#include "game/kingdom/KingdomController.h"
#include "tests/engine/data/DataFixture.h"
#include "tests/game/ShippedSlot.h"

namespace {

// The King and three skilled farmers working a farm south of the castle; no wave yet.
constexpr const char* Slot = R"sql(
  UPDATE Kingdom SET Name = 'Aldmoor', NCitizens = 4, NewGame = 0, Map = 1, Gold = 75;
  DELETE FROM Playercitizens WHERE Id > 1;
  INSERT INTO Playercitizens (Id, Name, Level, Race, Kind, HP, MaxHP, Hunger, Happiness, Farming, Workbuilding)
    VALUES (2, 'Alda', 3, 'Human', 'Farmer', 30, 30, 100, 100, 100, 2),
           (3, 'Bran', 3, 'Human', 'Farmer', 30, 30, 100, 100, 100, 2),
           (4, 'Cade', 3, 'Human', 'Farmer', 30, 30, 100, 100, 100, 2);
  INSERT INTO Playerbuildings (Id, Buildingkind, Xposition, Zposition, Worker1, Worker2, Worker3)
    VALUES (2, 4, 0, -55, 2, 3, 4);)sql";

bool Shown(const engine::Ref<engine::GameObject>& node) { return node && node->activeInHierarchy(); }

bool Click(engine::GameObject* node) {
  auto* button = node ? node->GetComponent<engine::Button>() : nullptr;
  return button && button->Click();
}

class MenuGate : public ::testing::Test {
 protected:
  // `away`: minutes since the kingdom's last save (its offline grant).
  void Load(int away = 0) {
    engine = std::make_unique<engine::Engine>();
    input = std::make_unique<engine::InputSystem>(*engine);
    ASSERT_TRUE(shippedslot::Continue(folder.Path(), Slot, 5));
    SQLite::Database db((folder.Path() / "SaveSlot1.bytes").string(), SQLite::OPEN_READWRITE);
    const std::string saved = engine::DateTime::Now().AddSeconds(-60LL * away).ToText();
    SQLite::Statement date(db, "UPDATE Kingdom SET KingdomDate = ?");
    date.bind(1, saved);
    date.exec();

    engine::SceneManager::LoadScene(1);
    engine->Tick();
    const GameController* hub = GameController::OfScene();
    ASSERT_NE(hub, nullptr);
    ui = hub->uIC.get();
    gate = hub->inputControl.get();
    roster = hub->citizControl.get();
    waves = hub->enemyControl.get();
    kingdom = hub->kingdomControl.get();
    objectives = hub->Requirements.get();
    events = hub->InGameEventManager.get();
    calendar = engine::FindObjectOfType<DailyRewardsInterface>(true);
    ASSERT_TRUE(ui && gate && roster && waves && kingdom && objectives && events && calendar);
    // The loading is over when the welcome panel shows its close button.
    for (int frame = 0; frame < 1200 && !Shown(ui->welcomePanel.WelcomePannelCloseButton); ++frame) engine->Tick();
    ASSERT_TRUE(Shown(ui->welcomePanel.WelcomePannelCloseButton)) << "the saved game did not load in 40 s";
    // No kingdom event of its own accord in these runs (one would come at the welcome panel's close after
    // seven minutes on it): the event's panel is a row of the table.
    events->StopCoroutine("EventSpawner");
    engine->RunSeconds(5.0);
  }
  void TearDown() override {
    input.reset();
    engine.reset();
  }

  bool WorldWaits() const { return gate->menusActive && roster->budget.yieldAIBehaviourCalls; }
  bool HudShown() const { return Shown(ui->ResourcesSection) && Shown(ui->MainButtonSection); }
  engine::GameObject* OfflinePanel() const { return ui->OfflinePanel ? ui->OfflinePanel->placed() : nullptr; }

  datafixture::TempFolder folder;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::InputSystem> input;
  UIController* ui = nullptr;
  InputController* gate = nullptr;
  CitizenController* roster = nullptr;
  EnemyController* waves = nullptr;
  KingdomController* kingdom = nullptr;
  GameRequirementController* objectives = nullptr;
  InGameEventManager* events = nullptr;
  DailyRewardsInterface* calendar = nullptr;
};

// The welcome panel holds the world from the scene's load: the citizens wait, the bar is hidden and the
// waves' countdown does not run, however long the player reads it. Its close (here the back key, which
// does what its close button does once it shows) gives everything back, and the countdown runs in full.
TEST_F(MenuGate, TheWelcomePanelHoldsTheWorldAndTheCountdownUntilItsClose) {
  Load();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(ui->WelcomePanelStanding());
  EXPECT_TRUE(WorldWaits());
  EXPECT_FALSE(HudShown());
  waves->waveCountdown = 0.0f;
  engine->RunSeconds(600.0);
  EXPECT_EQ(waves->waveCountdown, 0.0f);
  EXPECT_FALSE(waves->kingdomUnderAttack);
  EXPECT_EQ(kingdom->ledger.gold, 75);

  ui->CloseMenus();
  engine->Tick();
  EXPECT_FALSE(ui->WelcomePanelStanding());
  EXPECT_FALSE(gate->menusActive);
  EXPECT_FALSE(roster->budget.yieldAIBehaviourCalls);
  EXPECT_TRUE(HudShown());
  engine->RunSeconds(45.0);
  EXPECT_EQ(waves->waveCountdown, 45.0f);
}

// Each panel as the player opens it (after the welcome panel's close): the world waits under it, the
// countdown counts two thirds, a wave falling due waits; the panel's own close releases the gate and the
// held wave comes.
struct PanelCase {
  const char* name;
  int away;  // minutes since the last save
  std::function<void(MenuGate&)> open, close;
};

class EveryPanel : public MenuGate, public ::testing::WithParamInterface<PanelCase> {
 public:
  // The fixture's members, for the table's openers and closers.
  using MenuGate::calendar;
  using MenuGate::events;
  using MenuGate::objectives;
  using MenuGate::OfflinePanel;
  using MenuGate::ui;
};

TEST_P(EveryPanel, PausesTheWorldCountsTheCountdownAtTwoThirdsAndHoldsADueWaveUntilItsClose) {
  const PanelCase& c = GetParam();
  Load(c.away);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Click(ui->welcomePanel.WelcomePannelCloseButton.get()));
  engine->RunSeconds(1.0);
  c.open(*this);
  EXPECT_TRUE(WorldWaits());
  EXPECT_FALSE(HudShown());

  waves->waveCountdown = 0.0f;
  engine->RunSeconds(45.0);
  EXPECT_EQ(waves->waveCountdown, 30.0f) << "three steps of the countdown at two thirds";
  waves->waveCountdown = static_cast<float>(waves->autowaveInterval_minutes) * 60.0f;
  engine->RunSeconds(20.0);
  EXPECT_FALSE(waves->kingdomUnderAttack) << "a due wave came under the panel";

  c.close(*this);
  EXPECT_FALSE(gate->menusActive);
  EXPECT_FALSE(roster->budget.yieldAIBehaviourCalls);
  EXPECT_TRUE(HudShown());
  engine->RunSeconds(1.0);
  EXPECT_TRUE(waves->kingdomUnderAttack) << "the held wave did not come at the close";
}

const PanelCase panels[] = {
    {"OfflineGrant", 600,
     [](MenuGate&) {},  // the welcome panel's close asks after the ten hours away
     [](MenuGate& f) {
       auto& t = static_cast<EveryPanel&>(f);
       ASSERT_TRUE(Click(engine::UiPath::Find(t.OfflinePanel(), "ClaimButton")));
       EXPECT_FALSE(t.OfflinePanel()->activeSelf());
     }},
    {"Objectives", 0,
     [](MenuGate& f) { ASSERT_TRUE(Click(static_cast<EveryPanel&>(f).objectives->ObjectivesButton.get())); },
     [](MenuGate& f) { ASSERT_TRUE(Click(static_cast<EveryPanel&>(f).objectives->ObjectivesButton.get())); }},
    {"Calendar", 0, [](MenuGate& f) { static_cast<EveryPanel&>(f).calendar->Open(); },
     [](MenuGate& f) { ASSERT_TRUE(Click(static_cast<EveryPanel&>(f).calendar->buttonCloseWindow.get())); }},
    {"KingdomEvent", 0,
     [](MenuGate& f) {
       auto& t = static_cast<EveryPanel&>(f);
       ASSERT_TRUE(t.events->NewEvent());
       t.events->CloseEvent->SetActive(false);
     },
     [](MenuGate& f) {
       auto& t = static_cast<EveryPanel&>(f);
       t.events->EventOption(2);
       ASSERT_TRUE(Click(t.events->CloseEvent.get()));
     }},
};

INSTANTIATE_TEST_SUITE_P(FirstMap, EveryPanel, ::testing::ValuesIn(panels),
                         [](const ::testing::TestParamInfo<PanelCase>& info) { return info.param.name; });

// The back key closes the open panel as its own close does and releases the gate; the welcome panel and an
// unanswered event stay until they can be closed.
TEST_F(MenuGate, TheBackKeyClosesTheOpenPanelAsItsCloseDoes) {
  Load(600);
  ASSERT_FALSE(HasFatalFailure());
  ui->CloseMenus();
  engine->Tick();
  EXPECT_FALSE(ui->WelcomePanelStanding());
  // The offline panel: closed with the plain grant.
  ASSERT_TRUE(OfflinePanel() && OfflinePanel()->activeSelf());
  EXPECT_TRUE(gate->menusActive);
  const int food = kingdom->ledger.food;
  ui->CloseMenus();
  EXPECT_FALSE(OfflinePanel()->activeSelf());
  EXPECT_FALSE(kingdom->offlineGrantPending());
  EXPECT_GT(kingdom->ledger.food, food);
  EXPECT_FALSE(gate->menusActive);

  objectives->OpenObjectivesList();
  ui->CloseMenus();
  EXPECT_FALSE(objectives->ObjectivesListOpen());
  EXPECT_FALSE(gate->menusActive);

  calendar->Open();
  ui->CloseMenus();
  EXPECT_FALSE(calendar->IsOpen());
  EXPECT_FALSE(gate->menusActive);

  ASSERT_TRUE(events->NewEvent());
  events->CloseEvent->SetActive(false);
  ui->CloseMenus();
  EXPECT_TRUE(events->eventOnScreen()) << "an unanswered event was closed";
  EXPECT_TRUE(gate->menusActive);
  events->EventOption(2);
  ui->CloseMenus();
  EXPECT_FALSE(events->eventOnScreen());
  EXPECT_FALSE(gate->menusActive);
}

// The people's and the buildings' sheets and lists open through the gate; the back key closes the one open
// as its close button does and gives the world and the HUD back.
TEST_F(MenuGate, TheBackKeyClosesTheSheetsAndListsOfPeopleAndBuildings) {
  Load();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(Click(ui->welcomePanel.WelcomePannelCloseButton.get()));
  engine->RunSeconds(1.0);
  struct Sheet {
    const char* name;
    std::function<void()> open;
    engine::GameObject* menu;
  };
  UIController* panels = ui;
  const Sheet sheets[] = {
      {"building", [panels] { panels->OpenBuildingInfo(); }, ui->BuildingInfo.get()},
      {"citizen", [panels] { panels->OpenCitizenInfo(); }, ui->CitizenInfo.get()},
      {"graveyard", [panels] { panels->OpenGraveyard(); }, ui->GraveyardInfo.get()},
      {"finder", [panels] { panels->OpenLocationInfo(); }, ui->LocationInfo.get()},
  };
  for (const Sheet& sheet : sheets) {
    SCOPED_TRACE(sheet.name);
    ASSERT_NE(sheet.menu, nullptr);
    sheet.open();
    ASSERT_TRUE(sheet.menu->activeInHierarchy());
    EXPECT_TRUE(WorldWaits());
    ui->CloseMenus();
    EXPECT_FALSE(sheet.menu->activeSelf());
    EXPECT_FALSE(gate->menusActive);
    EXPECT_FALSE(roster->budget.yieldAIBehaviourCalls);
    EXPECT_TRUE(HudShown());
  }
}

}  // namespace
