/*
 * Checks the HUD from its number format up to a finger on the map. The plain tests call HudNumbers
 * and DisableAfter on their own; HudScene places the shipped layout under the UI controller, binds
 * it and reads the labels; TouchScene adds a camera, a house, a patch of ground and the input
 * controller, then feeds finger and key events and plays frames. Results are read from the game
 * state and from the call lists hudCalls and calls, which are emptied before a test compares them.
 * The layout must be placed before it is bound.
 */
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiLayout.h"
#include "game/foundation/DisableAfter.h"
#include "game/interface/HudNumbers.h"
#include "game/interface/CameraController.h"
#include "game/interface/InputController.h"
#include "game/interface/Outliner.h"
#include "game/interface/panels/PanelShow.h"
#include "game/kingdom/KingdomFixture.h"

namespace {

using Tint = HudNumbers::Tint;

// Two decimals stay while the number before the K or M is under 100, one from 100 on, and the rest
// is cut: 12,345 / 1000 = 12.345 shows 12.34K, and 999,999 shows 999.9K, not 1000.0K.
TEST(HudNumbers, ShortFormIsCutNotRoundedAndTintedByAmount) {
  struct Case {
    std::int64_t amount;
    const char* shown;
    Tint tint;
  };
  // The tint turns at two places: up to 0 is red, 1 to 1000 white, 1001 and above green. INT64_MIN
  // has no positive counterpart in 64 signed bits, so its magnitude cannot be had by plain
  // negation; 9,223,372,036,854,775,808 / 1,000,000 cut to one decimal gives the row's text.
  const Case cases[] = {
      {999, "999", Tint::White},
      {1000, "1.00K", Tint::White},
      {1001, "1.00K", Tint::Green},
      {1999, "1.99K", Tint::Green},
      {12'345, "12.34K", Tint::Green},
      {100'000, "100.0K", Tint::Green},
      {999'999, "999.9K", Tint::Green},
      {1'000'000, "1.00M", Tint::Green},
      {2'000'000, "2.00M", Tint::Green},
      {12'345'678, "12.34M", Tint::Green},
      {999'999'999, "999.9M", Tint::Green},
      {1, "1", Tint::White},
      {0, "0", Tint::Red},
      {-5, "-5", Tint::Red},
      {-999, "-999", Tint::Red},
      {-1234, "-1.23K", Tint::Red},
      {-12'345, "-12.34K", Tint::Red},
      {-1'000'000, "-1.00M", Tint::Red},
      // Far beyond any stock: the magnitude of the smallest integer still has its short form.
      {INT64_MIN, "-9223372036854.7M", Tint::Red},
      {INT64_MAX, "9223372036854.7M", Tint::Green},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(HudNumbers::Abbreviate(c.amount), c.shown);
    EXPECT_EQ(HudNumbers::TintOf(c.amount), c.tint);
  }
}

TEST(HudNumbers, PercentagesAreTintedByThirdsAndTheGapsKeepTheTint) {
  // An empty optional stands for no change: at 33, 66 and 101 the label keeps the tint it had. The
  // bands are up to 32 red, 34 to 65 yellow and 67 to 100 green.
  const std::pair<int, std::optional<Tint>> cases[] = {
      {-3, Tint::Red},     {0, Tint::Red},       {32, Tint::Red},      {33, std::nullopt},
      {34, Tint::Yellow},  {65, Tint::Yellow},   {66, std::nullopt},   {67, Tint::Green},
      {100, Tint::Green},  {101, std::nullopt},
  };
  for (const auto& [percent, tint] : cases) EXPECT_EQ(HudNumbers::ThirdsTint(percent), tint) << percent;
}

// The kingdom's scene with the shipped HUD layout placed under the UI controller and bound.
class HudScene : public kingdomtest::KingdomScene {
 protected:
  void SetUp() override {
    KingdomScene::SetUp();
    if (HasFatalFailure()) return;
    engine::GameObject* holder = engine::GameObject::Create("HudLayout", ui->transform());
    // Off while the component is added and told its file, so that switching the holder on is what
    // places the layout.
    holder->SetActive(false);
    auto* layout = holder->AddComponent<engine::UiLayout>();
    layout->layout = "Hud.json";
    holder->SetActive(true);
    ASSERT_NE(layout->placed(), nullptr);
    ui->HudLayout = layout;
    // Binding needs the placed nodes, and the hub is taken after it has its input controller.
    ui->BindHud(layout->placed());
    hub->inputControl = engine::GameObject::Create("Input", hub->transform())->AddComponent<InputController>();
    ui->TakeHub(*hub);
    ASSERT_TRUE(ui->Gold && ui->GoldGathering && ui->PlayerAdvise && ui->welcomePanel.WelcomePannel);
    // The set-up's own calls are dropped, as tests compare the whole list.
    ui->hudCalls.clear();
  }

  // A label's text and whether it wears that colour.
  static std::string TextOf(const engine::Ref<engine::TextGraphic>& label) { return label ? label->text : "<none>"; }
  // An unbound label gives false, so the check fails instead of reading through null.
  bool Wears(const engine::Ref<engine::TextGraphic>& label, const engine::Color& colour) const {
    return label && label->color == colour;
  }
  // A building whose first slot has a worker the roster does not know: it earns the least of each
  // resource its rates make (1, or -1 for food and gold), and its housing.
  BuildingStats* EarningBuilding(int housing, int foodRate, int goldRate, int faithRate, bool decoration = false) {
    BuildingStats* b = AddBuilding(10, decoration);
    b->ledger.housing = housing;
    b->ledger.food = foodRate;
    b->ledger.gold = goldRate;
    b->ledger.faith = faithRate;
    b->ledger.workers[0] = 999;
    return b;
  }
  bool Shown(const engine::Ref<engine::GameObject>& node) const { return node && node->activeInHierarchy(); }
};

TEST_F(HudScene, TheBarShowsTheStockAndTheRatesAreBoostedIncomeLessExpenses) {
  kingdom->ledger.gold = 12'345;
  kingdom->ledger.food = 999;
  kingdom->ledger.storage = 2'000'000;
  kingdom->ledger.wood = 0;
  kingdom->ledger.RSB = 1;
  AddCitizen(1, "Farmer");
  AddCitizen(2, "Farmer", "Ada", 60);
  // The expected rate is the expense with a minus; at 0 it would not show that an expense was
  // taken off at all.
  ASSERT_GT(kingdom->GetFoodExpenses(), 0);
  const int food = kingdom->GetFoodExpenses();

  // No buildings: the rates are minus the expenses, faith 0; housing and storage rates a red 0.
  ui->ActivateResourcesTexts();
  EXPECT_EQ(TextOf(ui->Gold), "12.34K");
  EXPECT_TRUE(Wears(ui->Gold, ui->GreenColor));
  EXPECT_EQ(TextOf(ui->Food), "999");
  EXPECT_TRUE(Wears(ui->Food, ui->WhiteColor));
  EXPECT_EQ(TextOf(ui->Storage), "2.00M");
  EXPECT_TRUE(Wears(ui->Wood, ui->RedColor));
  EXPECT_EQ(TextOf(ui->FoodGathering), std::to_string(-food));
  EXPECT_TRUE(Wears(ui->FoodGathering, ui->RedColor));
  EXPECT_EQ(TextOf(ui->FaithGathering), "0");
  EXPECT_EQ(TextOf(ui->HousingGathering), "0");
  EXPECT_TRUE(Wears(ui->StorageGathering, ui->RedColor));

  // Buildings: a decoration counts for nothing; the boost multiplies food to gold, never faith.
  EarningBuilding(5, 3, -2, 4);
  EarningBuilding(5, 3, 0, 4);
  EarningBuilding(7, 9, 9, 9, /*decoration=*/true);
  const int gold = kingdom->GetGoldExpenses();
  const int foodWithBuildings = kingdom->GetFoodExpenses();
  for (const int boost : {1, 3}) {
    SCOPED_TRACE(boost);
    kingdom->ledger.RSB = boost;
    ui->ActivateResourcesTexts();
    EXPECT_EQ(ui->rsb, boost);
    // Housing 5 + 5 = 10 first, then food 1 + 1 = 2, three resources with no rate, gold -1 + 0 =
    // -1 and faith 1 + 1 = 2. The decoration's 7 and 9s appear nowhere.
    EXPECT_EQ(ui->buildinglist, (std::vector<int>{10, 2, 0, 0, 0, -1, 2}));
    EXPECT_EQ(TextOf(ui->FoodGathering), std::to_string(boost * 2 - foodWithBuildings));
    // The boost multiplies a loss too: at 3 the gold rate is -3 less the expenses.
    EXPECT_EQ(TextOf(ui->GoldGathering), std::to_string(-boost - gold));
    EXPECT_EQ(TextOf(ui->FaithGathering), "2");
    EXPECT_TRUE(Wears(ui->FaithGathering, ui->WhiteColor));
    EXPECT_FALSE(ui->DisplayBuildingResources);
  }

  // A stock change writes the stock only; one entry per call.
  ui->hudCalls.clear();
  kingdom->ledger.gold = -1234;
  kingdom->ledger.RSB = 1;
  ui->InmediateChangeResourcesTexts();
  EXPECT_EQ(TextOf(ui->Gold), "-1.23K");
  EXPECT_TRUE(Wears(ui->Gold, ui->RedColor));
  // RSB went to 1 above, but rsb still holds the 3 of the loop's last pass.
  EXPECT_EQ(ui->rsb, 3) << "the rates were not computed again";
  EXPECT_EQ(ui->hudCalls, std::vector<std::string>{"InmediateChangeResourcesTexts()"});

  // Started by name: the full refresh comes 0.3 s later.
  kingdom->ledger.gold = 50;
  ui->SetResourcesTexts();
  // The refresh has been started, not done: the bar still shows the earlier stock.
  EXPECT_EQ(TextOf(ui->Gold), "-1.23K");
  engine.RunSeconds(0.35);
  EXPECT_EQ(TextOf(ui->Gold), "50");
  EXPECT_EQ(ui->rsb, 1);
}

TEST_F(HudScene, BoostLabelsFollowTheMultiplier) {
  struct Case {
    int boost;
    bool buttonShown;
    engine::Color colour;
  };
  // A boost of 3 takes the button away, and 1 is no boost, which empties the time.
  const Case cases[] = {{3, false, ui->YellowColor}, {2, true, ui->GreenColor}, {1, true, ui->WhiteColor}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.boost);
    // The time is written anew for each case, so an empty label afterwards is the work of
    // UpdateResourceBoost.
    ui->UpdateRSB_Timer(12);
    // This class's TextOf hides the one in KingdomScene, hence the full name where a key's text in
    // the player's language is wanted.
    EXPECT_EQ(TextOf(ui->boostTime), "12 " + KingdomScene::TextOf("MIN"));
    ui->UpdateResourceBoost(c.boost);
    EXPECT_EQ(TextOf(ui->boostAmountText), "x " + std::to_string(c.boost));
    EXPECT_EQ(ui->BoostButton->activeSelf(), c.buttonShown);
    EXPECT_TRUE(Wears(ui->boostAmountText, c.colour));
    EXPECT_EQ(TextOf(ui->boostTime).empty(), c.boost < 2);
  }
}

TEST_F(HudScene, AdviceReplacesTheTextAndKeepsTheToastUpAFullPeriodFromTheLastOne) {
  const float period = ui->PlayerAdvise->GetComponent<DisableAfter>()->duration;
  ASSERT_GT(period, 1.0f);
  engine::GameObject* large = ui->PlayerAdviseText->transform()->parent()->gameObject();
  engine::GameObject* small = ui->SmallPlayerAdviseText->transform()->parent()->gameObject();

  ui->AdviseToUser("first");
  EXPECT_TRUE(Shown(ui->PlayerAdvise));
  EXPECT_TRUE(large->activeSelf());
  EXPECT_EQ(TextOf(ui->PlayerAdviseText), "first");
  engine.RunSeconds(period - 0.5);
  // The second advice comes 0.5 s before the first would end. One second later the first period is
  // over and the toast must still be up; a further period less 0.8 s makes the period plus 0.2 s
  // since the second, and it is gone.
  ui->AdviseToUser("second");
  EXPECT_EQ(TextOf(ui->PlayerAdviseText), "second");
  engine.RunSeconds(1.0);
  EXPECT_TRUE(Shown(ui->PlayerAdvise)) << "the first message's timer no longer hides it";
  engine.RunSeconds(period - 0.8);
  EXPECT_FALSE(Shown(ui->PlayerAdvise));

  // A small advice hides the large box, and the other way round.
  ui->AdviseToUser("large");
  ui->AdviseToUserSmall("small");
  EXPECT_FALSE(large->activeSelf());
  EXPECT_TRUE(small->activeSelf());
  EXPECT_EQ(TextOf(ui->SmallPlayerAdviseText), "small");
  ui->AdviseToUser("large again");
  EXPECT_TRUE(large->activeSelf());
  EXPECT_FALSE(small->activeSelf());
  // Calls matches the start of an entry, so AdviseToUserSmall is in the list as well.
  EXPECT_EQ(Calls("AdviseToUser"), (std::vector<std::string>{"AdviseToUser(first)", "AdviseToUser(second)",
                                                    "AdviseToUser(large)", "AdviseToUserSmall(small)",
                                                    "AdviseToUser(large again)"}));
}

TEST_F(HudScene, AnObjectiveIsAdviceInThePlayersLanguageWithItsRewardsAndIcons) {
  // The numbers after the texts choose the icons: 5 gold, 9 a mount, and 42 is a code with no icon
  // of its own.
  ui->ShowObjective("KINGDOM_READY", "10", "20", "30", 5, 9, 42);
  EXPECT_EQ(TextOf(ui->PlayerAdviseText), KingdomScene::TextOf("KINGDOM_READY"));
  EXPECT_EQ(TextOf(ui->reward1) + TextOf(ui->reward2) + TextOf(ui->reward3), "102030");
  EXPECT_EQ(ui->rewardIcon1->sprite, ui->goldSprite);
  EXPECT_EQ(ui->rewardIcon2->sprite, ui->mountSprite);
  EXPECT_EQ(ui->rewardIcon3->sprite, ui->foodSprite) << "an unknown code shows food";
  EXPECT_EQ(ui->hudCalls.size(), 1u);
}

TEST(DisableAfterTest, HiddenByOtherCodeTheCountdownStopsAndTheStandInShows) {
  engine::Engine engine;
  engine::GameObject* standIn = engine::GameObject::Create("StandIn");
  standIn->SetActive(false);
  engine::GameObject* toast = engine::GameObject::Create("Toast");
  toast->SetActive(false);
  auto* hide = toast->AddComponent<DisableAfter>();
  hide->duration = 1.0f;
  hide->ActivateOnDisable = standIn;
  toast->SetActive(true);
  engine.RunSeconds(0.5);
  toast->SetActive(false);
  EXPECT_TRUE(standIn->activeSelf());
  standIn->SetActive(false);
  toast->SetActive(true);
  // The first showing had 0.5 s left. Had its countdown lived on, the toast would be gone 0.5 s
  // into this one; at 0.7 s it is up, and at 1.1 s its own second is over.
  engine.RunSeconds(0.7);
  EXPECT_TRUE(toast->activeSelf()) << "a new showing has its own full period";
  engine.RunSeconds(0.4);
  EXPECT_FALSE(toast->activeSelf());
  EXPECT_TRUE(standIn->activeSelf());
}

TEST_F(HudScene, TheWelcomePanelCountsTheKingdomThenGivesWayToItsCloseButton) {
  kingdom->ledger.deaths = 4;
  kingdom->ledger.citizensKilled = 1;
  kingdom->ledger.defeatedEnemies = 321;
  enemies->LastWave.WaveNum = 37;
  AddCitizen(1, "King");
  AddCitizen(2, "Farmer");
  // The rows and the citizens in the scene are counted apart: the panel's 2 comes from the
  // citizens added above, the averages and the highest level from these three rows. Happiness is
  // (50 + 70 + 31) / 3 = 50.3, shown as 50, and hunger (10 + 20 + 31) / 3 = 20.3, shown as 20.
  citizens->citizenData->clear();
  for (const auto& [level, happiness, hunger] : {std::tuple{2, 50, 10}, {7, 70, 20}, {4, 31, 31}}) {
    SQL::Tablas::Playercitizens row;
    row.Level = level;
    row.Happiness = happiness;
    row.Hunger = hunger;
    citizens->citizenData->push_back(row);
  }
  AddBuilding(10);
  AddBuilding(11);
  AddBuilding(12, /*decoration=*/true);
  items->playerItems.resize(3);
  ASSERT_TRUE(ui->MinimapRadar->activeSelf());

  engine::GameObject* panel = ui->welcomePanel.WelcomePannel->transform()->GetChild(0)->gameObject();
  ASSERT_FALSE(panel->activeSelf());
  ui->StartWelcomePannel();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(ui->MinimapRadar->activeSelf());
  EXPECT_EQ(TextOf(ui->welcomePanel.CitizenCountText), "") << "the numbers come a second later";
  engine.RunSeconds(1.05);
  // The 3 constructions are the castle and the two plain buildings; the decoration has a count of
  // its own.
  const std::pair<const engine::Ref<engine::TextGraphic>*, const char*> shown[] = {
      {&ui->welcomePanel.CitizenCountText, "2"},       {&ui->welcomePanel.DeadCitizensText, "4"},   {&ui->welcomePanel.KilledByPlayerText, "1"},
      {&ui->welcomePanel.EnemiesDefeatedText, "321"},  {&ui->welcomePanel.BossesDefeatedText, "3"}, {&ui->welcomePanel.HighestCitizenLevelText, "7"},
      {&ui->welcomePanel.AverageHappiness, "50"},      {&ui->welcomePanel.AverageHunger, "20"},     {&ui->welcomePanel.DecorationsText, "1"},
      {&ui->welcomePanel.ConstructionsText, "3"},      {&ui->welcomePanel.GearAmount, "3"},         {&ui->welcomePanel.MountsAmount, "0"},
  };
  for (const auto& [label, text] : shown) EXPECT_EQ(TextOf(*label), text) << (*label)->name();
  // The averages take the tint by thirds: 50 lies in 34 to 65, 20 below 33.
  EXPECT_TRUE(Wears(ui->welcomePanel.AverageHappiness, ui->YellowColor));
  EXPECT_TRUE(Wears(ui->welcomePanel.AverageHunger, ui->RedColor));

  // The loading line in the player's language, the bar's fill.
  ui->UpdateLoadingCategory(UIController::WelcomePanelLoadingTextCategories::CLEANING_BUILDINGS, 0.25f);
  EXPECT_EQ(TextOf(ui->welcomePanel.WelcomePanelLoadingTextCategory), KingdomScene::TextOf("CLEANING_BUILDINGS"));
  EXPECT_FLOAT_EQ(ui->welcomePanel.WelcomePanelLoadingAmount->fillAmount, 0.25f);
  ui->UpdateLoadingCategory("LISTENING_NEW_RUMORS", 0.75f);
  EXPECT_EQ(TextOf(ui->welcomePanel.WelcomePanelLoadingTextCategory), KingdomScene::TextOf("LISTENING_NEW_RUMORS"));

  // Completed twice: the close button once, the ready line both times.
  engine::GameObject* bar = ui->welcomePanel.WelcomePanelLoadingAmount->transform()->parent()->gameObject();
  for (int call = 0; call < 2; ++call) {
    ui->WelcomePanelCompleted();
    EXPECT_TRUE(ui->welcomePanel.WelcomePannelCloseButton->activeSelf());
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_EQ(TextOf(ui->welcomePanel.WelcomePanelLoadingTextCategory), KingdomScene::TextOf("KINGDOM_READY"));
  }

  // The close button: the gate opens, the selection and order mode end, the panel goes, the offline
  // check follows.
  hub->inputControl->menusActive = true;
  hub->inputControl->citizenOrders = true;
  ASSERT_FALSE(citizens->citizenList.empty());
  citizens->selectedcitizen = citizens->citizenList.front();
  ui->hudCalls.clear();
  ASSERT_TRUE(ui->welcomePanel.WelcomePannelCloseButton->GetComponent<engine::Button>()->Click());
  // One frame lets the destruction take effect, after which the reference reads as empty.
  engine.RunFrames(1);
  EXPECT_FALSE(ui->welcomePanel.WelcomePannel);
  EXPECT_FALSE(hub->inputControl->menusActive);
  EXPECT_FALSE(hub->inputControl->citizenOrders);
  EXPECT_FALSE(citizens->selectedcitizen);
  ASSERT_FALSE(ui->hudCalls.empty());
  EXPECT_EQ(ui->hudCalls.front(), "EndWelcomePannelSetup()");

  // Item loading may report its end after the panel is gone: nothing is touched.
  ui->WelcomePanelCompleted();
  ui->UpdateLoadingCategory("DOING_INVENTORY", 1.0f);
  ui->StartWelcomePannel();
  // Long enough for the counting that comes a second after the start, which must also bear the
  // missing panel.
  engine.RunSeconds(1.1);
  EXPECT_FALSE(ui->welcomePanel.WelcomePannel);
}

TEST_F(HudScene, WithoutCitizenRowsTheAveragesAreARedZero) {
  // With no rows there is nothing to divide by, so the average has to be settled as 0 without a
  // division.
  citizens->citizenData->clear();
  ui->StartWelcomePannel();
  engine.RunSeconds(1.05);
  for (const auto* label : {&ui->welcomePanel.AverageHappiness, &ui->welcomePanel.AverageHunger}) {
    EXPECT_EQ(TextOf(*label), "0");
    EXPECT_TRUE(Wears(*label, ui->RedColor));
  }
  EXPECT_EQ(TextOf(ui->welcomePanel.ConstructionsText), "1") << "the castle counts";
}

// The map as the finger sees it: a camera straight above the origin, a building under the screen's
// middle, the ground beside it, and touches fed to the input layer the scripted source feeds.
// The lower row's buttons, shown or kept for later, each have room of their own: none lies over another
// or over the toggle that folds the row.
TEST_F(HudScene, TheLowerRowsButtonsLeaveRoomForEachOtherAndItsToggle) {
  engine::GameObject* hud = ui->HudLayout->placed();
  engine::GameObject* toggle = PanelShow::Find(hud, "ButtonLowerMenus");
  engine::GameObject* row = PanelShow::Find(hud, "LowerMenuButtons");
  ASSERT_TRUE(toggle && row);
  std::vector<std::pair<std::string, engine::Rect>> buttons{
      {"ButtonLowerMenus", engine::RectTransform::ScreenRect(toggle)}};
  for (int i = 0; i < row->transform()->childCount(); ++i) {
    engine::GameObject* button = row->transform()->GetChild(i)->gameObject();
    buttons.emplace_back(button->name(), engine::RectTransform::ScreenRect(button));
  }
  // The toggle and at least eight buttons; fewer would mean the row was not found whole.
  ASSERT_GE(buttons.size(), 9u);
  // The inner index starts after the outer one, so a pair is compared once and no button with
  // itself.
  for (std::size_t a = 0; a < buttons.size(); ++a)
    for (std::size_t b = a + 1; b < buttons.size(); ++b) {
      const engine::Rect overlap = engine::Rect::Intersect(buttons[a].second, buttons[b].second);
      // Buttons may touch: a shared edge gives an overlap of zero width or height.
      EXPECT_TRUE(overlap.width <= 0.0f || overlap.height <= 0.0f) << buttons[a].first << " and " << buttons[b].first;
    }
}

// Two inputs meet here: system is the layer that takes the raw events, input the game's controller
// that turns them into selections and orders. Touch pushes the events and plays the frames; the
// tests then read the selection, the orders and the calls.
class TouchScene : public HudScene {
 protected:
  void SetUp() override {
    HudScene::SetUp();
    if (HasFatalFailure()) return;
    engine::GameObject* rig = engine::GameObject::Create("Rig", hub->transform());
    camera = rig->AddComponent<CameraController>();
    engine::GameObject* eye = engine::GameObject::Create("Eye", rig->transform());
    eye->transform()->SetPositionAndRotation({0, 50, 0}, engine::Quaternion::Euler({90, 0, 0}));
    camera->cam = eye->AddComponent<engine::Camera>();
    hub->camControl = camera;
    input = hub->inputControl.get();
    input->TakeHub(*hub);
    outliner = engine::GameObject::Create("Outliner", buildings->transform())->AddComponent<Outliner>();

    house = AddBuilding(10);
    // An id other than 0, which in a citizen's WorkBuilding stands for no work.
    house->id = 7;
    Solid(house->gameObject(), {0, 0, 0}, "Building");
    mesh = engine::GameObject::Create("Mesh", house->transform());
    mesh->AddComponent<engine::MeshRenderer>();
    outline = mesh->AddComponent<engine::Outline>();
    outline->SetEnabled(false);
    ground = engine::GameObject::Create("Ground");
    Solid(ground, {30, -1, 0}, "Floor");
    engine.RunFrames(2);
    // The map as the player touches it: the welcome panel, which holds the world while it stands, closed.
    ui->EndWelcomePannelSetup();
    engine.RunFrames(1);
    input->calls.clear();
  }
  static void Solid(engine::GameObject* object, engine::Vector3 at, const char* tag) {
    object->transform()->SetPosition(at);
    object->SetTag(tag);
    // 10 by 2 by 10 around the position, so the top lies one unit above it: y = 1 on the house at
    // 0 and y = 0 on the ground at -1, the heights OnHouse and OnGround aim at.
    object->AddComponent<engine::BoxCollider>()->size = {10, 2, 10};
  }
  // The pixel above a ground point.
  engine::Vector2 Pixel(engine::Vector3 world) const {
    const engine::Vector3 p = camera->cam->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  // A finger down at `from`, held `seconds`, lifted at `to`.
  void Touch(engine::Vector2 from, double seconds, std::optional<engine::Vector2> to = std::nullopt) {
    using K = engine::InputEvent::Kind;
    system.Push(engine::InputEvent::Finger(K::FingerDown, 0, from));
    engine.RunFrames(1);
    // 30 frames to the second, rounded to the nearest: 0.1 s gives 3 frames and 0.2 s gives 6,
    // besides the one in which the finger goes down.
    const int frames = static_cast<int>(seconds * 30.0 + 0.5);
    for (int i = 0; i < frames; ++i) engine.RunFrames(1);
    system.Push(engine::InputEvent::Finger(K::FingerUp, 0, to.value_or(from)));
    engine.RunFrames(2);
  }
  engine::Vector2 OnHouse() const { return Pixel({0, 1, 0}); }
  engine::Vector2 OnGround() const { return Pixel({30, 0, 0}); }

  // Declared in this order because events is built on system, and is destroyed before it.
  engine::InputSystem system{engine};
  engine::EventSystem events{system};
  CameraController* camera = nullptr;
  InputController* input = nullptr;
  Outliner* outliner = nullptr;
  BuildingStats* house = nullptr;
  engine::GameObject* mesh = nullptr;
  engine::Outline* outline = nullptr;
  engine::GameObject* ground = nullptr;
};

TEST_F(TouchScene, TheReleaseTableByHoldTime) {
  // A touch on a building selects it as it goes down; a 0.2 s release leaves it so.
  Touch(OnHouse(), 0.2);
  EXPECT_EQ(buildings->SelectedBuilding(), house);
  EXPECT_TRUE(outline->enabled());
  // The hold time goes back to 0 on release, or the next touch would start with the old one.
  EXPECT_EQ(input->fingerPressedTimer, 0.0f);

  // Ground taps: 0.2 s keeps the selection, 0.1 s clears it.
  Touch(OnGround(), 0.2);
  EXPECT_EQ(buildings->SelectedBuilding(), house);
  Touch(OnGround(), 0.1);
  EXPECT_EQ(buildings->SelectedBuilding(), nullptr);
  EXPECT_FALSE(outline->enabled());

  // Order mode: a short tap sends the selected citizen to work, unless the building cannot take one.
  CitizenStats* wat = AddCitizen(1, "Farmer");
  // Each call starts from a citizen without work and a house without workers, so a success before
  // it cannot pass for a new one. Order mode must outlast the tap whether or not the work was
  // given.
  const auto sentToWork = [&](bool expected, const char* why) {
    citizens->selectedcitizen = wat;
    input->citizenOrders = true;
    house->ledger.workers.fill(0);
    wat->SetWorkBuilding(0);
    Touch(OnHouse(), 0.1);
    EXPECT_EQ(wat->WorkBuilding() == house->id, expected) << why;
    EXPECT_TRUE(input->citizenOrders) << why;
  };
  sentToWork(true, "a finished building with its entrance");
  house->underConstruction = true;
  sentToWork(false, "under construction");
  house->underConstruction = false;
  engine::Ref<engine::Transform> door = house->entrance;
  house->entrance = nullptr;
  sentToWork(false, "no entrance");
  house->entrance = door;

  // Held 0.3 s in order mode: the building is selected and order mode ends.
  buildings->SetSelectedBuilding(nullptr);
  citizens->selectedcitizen = wat;
  input->citizenOrders = true;
  // Past 0.3 s the hold counts as a selection and not as an order.
  Touch(OnHouse(), 0.35);
  EXPECT_EQ(buildings->SelectedBuilding(), house);
  EXPECT_FALSE(input->citizenOrders);
  EXPECT_FALSE(citizens->selectedcitizen);
}

TEST_F(TouchScene, TouchesOnTheRightStripOrTheInterfaceAreIgnoredReleaseIncluded) {
  // 1280 / 15 is about 85.3, so the strip begins near x = 1194.7 and this point is 5 pixels inside
  // it.
  const float strip = 1280.0f - 1280.0f / 15.0f + 5.0f;
  // Down on the strip, up on the building: nothing.
  Touch({strip, OnHouse().y}, 0.1, OnHouse());
  EXPECT_EQ(buildings->SelectedBuilding(), nullptr);
  // Down on an interface button (the boost button), up on the ground after a long hold: nothing.
  buildings->SetSelectedBuilding(house);
  const engine::Rect button = engine::RectTransform::ScreenRect(ui->BoostButton.get());
  Touch({button.x + button.width / 2, button.y + button.height / 2}, 0.5, OnGround());
  EXPECT_EQ(buildings->SelectedBuilding(), house);
  // The next touch starts with no hold: a 0.1 s ground tap clears.
  Touch(OnGround(), 0.1);
  EXPECT_EQ(buildings->SelectedBuilding(), nullptr);
  // A touch that ends on the strip is not acted on.
  buildings->SetSelectedBuilding(house);
  // So short a tap would clear the selection if it ended on the ground, as the one before did.
  Touch(OnGround(), 0.0, engine::Vector2{strip, 300});
  EXPECT_EQ(buildings->SelectedBuilding(), house);
}

TEST_F(TouchScene, ATappedEnemyDestroyedBeforeTheReleaseCountsAsNothing) {
  CitizenStats* wat = AddCitizen(1, "Soldier");
  // The soldier is ready to fight and orders are on, so an empty target at the end comes from the
  // enemy's destruction and not from the set-up.
  wat->combatAttitude = true;
  citizens->selectedcitizen = wat;
  input->citizenOrders = true;
  engine::GameObject* enemy = engine::GameObject::Create("Orc");
  // The tag is the one for citizens; isEnemy is what makes it an enemy. x = -30 keeps it clear of
  // house and ground.
  Solid(enemy, {-30, 0, 0}, "Citizen");
  enemy->AddComponent<Character>()->isEnemy = true;
  engine.RunFrames(1);
  using K = engine::InputEvent::Kind;
  system.Push(engine::InputEvent::Finger(K::FingerDown, 0, Pixel({-30, 1, 0})));
  engine.RunFrames(2);
  // The touch must have found the enemy first, or its destruction would test nothing.
  ASSERT_TRUE(input->hit.collider);
  engine::Destroy(enemy);
  // The enemy is gone by the end of this frame, before the finger lifts.
  engine.RunFrames(1);
  system.Push(engine::InputEvent::Finger(K::FingerUp, 0, Pixel({-30, 1, 0})));
  engine.RunFrames(2);
  EXPECT_FALSE(wat->combat_target);
  // The message is evaluated on failure alone, so front() is not called on an empty list.
  EXPECT_TRUE(input->calls.empty()) << input->calls.front();
}

TEST_F(TouchScene, WithAMenuOpenOnlyTheBackKeyActs) {
  input->ActivateMenu(true);
  ui->hudCalls.clear();
  Touch(OnHouse(), 0.4);
  Touch(OnGround(), 0.1);
  EXPECT_EQ(buildings->SelectedBuilding(), nullptr);
  EXPECT_TRUE(ui->hudCalls.empty());
  system.Push(engine::InputEvent::Key(engine::InputEvent::Kind::KeyDown, engine::KeyCode::Escape));
  engine.RunFrames(1);
  EXPECT_EQ(ui->hudCalls, std::vector<std::string>{"CloseMenus()"});
  // Released, so that the next key down is a new press and not one still held.
  system.Push(engine::InputEvent::Key(engine::InputEvent::Kind::KeyUp, engine::KeyCode::Escape));
  // On the map the back key does nothing.
  input->ActivateMenu(false);
  ui->hudCalls.clear();
  system.Push(engine::InputEvent::Key(engine::InputEvent::Kind::KeyDown, engine::KeyCode::Escape));
  engine.RunFrames(1);
  EXPECT_TRUE(ui->hudCalls.empty());
}

TEST_F(TouchScene, TheMenuGatePausesTheWorldHidesTheHudAndGivesItBack) {
  camera->followingCitizen = true;
  ASSERT_TRUE(ui->MinimapRadar->activeSelf());
  input->ActivateMenu(true);
  EXPECT_TRUE(input->menusActive);
  EXPECT_TRUE(citizens->budget.yieldAIBehaviourCalls);
  EXPECT_FALSE(ui->MainButtonSection->activeSelf());
  EXPECT_FALSE(ui->ResourcesSection->activeSelf());
  EXPECT_FALSE(camera->followingCitizen);
  // The minimap's state is noted before it is hidden; closing uses it, which is the
  // HideMinimap(false) below.
  EXPECT_TRUE(input->minimapstateBeforeActiveMenus);

  ui->hudCalls.clear();
  input->ActivateMenu(false);
  EXPECT_FALSE(input->menusActive);
  EXPECT_FALSE(citizens->budget.yieldAIBehaviourCalls);
  EXPECT_TRUE(ui->MainButtonSection->activeSelf());
  EXPECT_TRUE(ui->ResourcesSection->activeSelf());
  EXPECT_FALSE(camera->followingCitizen) << "closing does not restart the follow";
  EXPECT_EQ(ui->hudCalls, (std::vector<std::string>{"ActivateResourcesTexts()", "HideMinimap(false)",
                                                    "HideCitizenBuildingButtons()"}));
  // One flag: the last call wins, however many menus opened.
  input->ActivateMenu(true);
  input->ActivateMenu(true);
  // Two openings and one closing: a counter would still stand at 1 here, the flag is false.
  input->ActivateMenu(false);
  EXPECT_FALSE(input->menusActive);
}

TEST_F(TouchScene, ThePulseEndsDisabledAtFullWidth) {
  outliner->CitizenInBuilding(house->gameObject());
  engine.RunFrames(1);
  EXPECT_TRUE(outline->enabled());
  float widest = 0.0f;
  for (int i = 0; i < 60 && outline->enabled(); ++i) {
    widest = std::max(widest, outline->width);
    engine.RunFrames(1);
  }
  EXPECT_GT(widest, 14.9f);
  EXPECT_FALSE(outline->enabled());
  // Set to exactly 15, not left where the last step of the pulse was.
  EXPECT_EQ(outline->width, 15.0f);
}

}  // namespace
