// The back key over the full-screen menus of the first map as the game ships it: the interface canvas's
// children from index 10 on, the lowest open one closed its own way; then the shop, opened from its
// button in the lower row and closed by its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPath.h"
#include "game/combat/ItemController.h"
#include "game/combat/ItemShop.h"
#include "game/combat/MountController.h"
#include "game/combat/MountTable.h"
#include "game/foundation/EventManager.h"
#include "game/interface/InputController.h"
#include "game/interface/MenuClosing.h"
#include "game/interface/panels/GameGuidePanel.h"
#include "game/interface/panels/InventoryPanel.h"
#include "game/interface/panels/PanelShow.h"
#include "game/interface/panels/ShopMenu.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/KingdomController.h"
#include "tests/game/interface/FirstMapScene.h"

namespace {

// Public: the table's rows open their menus through it.
class MenuClosingTest : public FirstMapScene {
 public:
  using FirstMapScene::hub;
  std::string Slot() const override {
    return "UPDATE Kingdom SET NewGame = 0, Map = 1, Gold = 5000, Wood = 5000, Stone = 5000;";
  }
  void SetUp() override {
    FirstMapScene::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    ui = hub->uIC.get();
    gate = hub->inputControl.get();
    canvas = MenuClosing::Canvas();
    ASSERT_TRUE(ui && gate && canvas);
    ASSERT_GE(canvas->transform()->childCount(), 31);
    ASSERT_FALSE(gate->menusActive);
  }
  engine::GameObject* Menu(int index) const { return canvas->transform()->GetChild(index)->gameObject(); }
  // A menu without panel opened as whatever opens a menu opens it.
  void Open(int index) const {
    Menu(index)->SetActive(true);
    gate->ActivateMenu(true);
  }
  // The node `name` below `parent`, made when the layout lacks it; shown.
  static engine::GameObject* Node(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* node = PanelShow::Find(parent, name);
    if (!node) node = engine::GameObject::Create(name, parent->transform());
    node->SetActive(true);
    return node;
  }
  static bool Shown(const engine::GameObject* node) { return node && node->activeSelf(); }

  UIController* ui = nullptr;
  InputController* gate = nullptr;
  engine::GameObject* canvas = nullptr;
};

// Each index as it closes on the back key: what it does first, whether the menu closes and the gate
// opens, or nothing happens.
struct Row {
  const char* name;
  int index;
  // Opens the menu (and what closing it resets); returns the check after one back key.
  std::function<std::function<void()>(MenuClosingTest&)> open;
  bool closes;  // the menu hides and the gate opens
};

class MenuClosingTable : public MenuClosingTest, public ::testing::WithParamInterface<Row> {};

TEST_P(MenuClosingTable, TheBackKeyClosesTheLowestOpenMenuItsOwnWay) {
  const Row& row = GetParam();
  const std::function<void()> check = row.open(*this);
  ASSERT_TRUE(Shown(Menu(row.index)));
  ASSERT_TRUE(gate->menusActive);
  ui->CloseMenus();
  EXPECT_EQ(Shown(Menu(row.index)), !row.closes);
  EXPECT_EQ(gate->menusActive, !row.closes);
  if (check) check();
}

const Row rows[] = {
    {"PlacementLeavesPlacementMode", 10,
     [](MenuClosingTest& t) -> std::function<void()> {
       BuildingController* buildings = t.hub->buildingControl.get();
       buildings->PurchaseNewBuilding(4);
       EXPECT_TRUE(buildings->BuildingInPlacement);
       t.Open(10);
       return [buildings] { EXPECT_FALSE(buildings->BuildingInPlacement); };
     },
     true},
    {"TwelveAboveTheBuildingSheetClosesAloneAndShowsCanvasChildTwo", 12,
     [](MenuClosingTest& t) -> std::function<void()> {
       t.ui->OpenBuildingInfo();
       engine::GameObject* two = t.canvas->transform()->GetChild(2)->gameObject();
       two->SetActive(false);
       t.Open(12);
       return [&t, two] {
         EXPECT_TRUE(two->activeSelf());
         EXPECT_TRUE(t.ui->BuildingInfo->activeSelf()) << "only the lowest open menu closes";
       };
     },
     true},
    {"CatalogueBackAtItsFirstTabAndRoads", 13,
     [](MenuClosingTest& t) -> std::function<void()> {
       engine::GameObject* catalogue = MenuClosingTest::Node(t.Menu(13), "Catalogue");
       std::vector<engine::GameObject*> tabs;
       for (const char* tab : {"Tab0", "Tab1", "Tab2", "Decorations"})
         tabs.push_back(MenuClosingTest::Node(catalogue, tab));
       tabs[0]->SetActive(false);
       engine::GameObject* roads = MenuClosingTest::Node(tabs[3], "Roads & Signs");
       roads->SetActive(false);
       engine::GameObject* walls = MenuClosingTest::Node(tabs[3], "Walls & Fences");
       t.Open(13);
       return [tabs, roads, walls] {
         EXPECT_TRUE(tabs[0]->activeSelf());
         EXPECT_FALSE(tabs[1]->activeSelf());
         EXPECT_FALSE(tabs[2]->activeSelf());
         EXPECT_FALSE(tabs[3]->activeSelf());
         EXPECT_TRUE(roads->activeSelf());
         EXPECT_FALSE(walls->activeSelf());
       };
     },
     true},
    // Back is a tap on the close button once it shows; its own work closes the menu and the gate.
    {"FourteenWithItsCloseButtonShownDoesWhatTheButtonDoes", 14,
     [](MenuClosingTest& t) -> std::function<void()> {
       auto* button = MenuClosingTest::Node(t.Menu(14), "CloseButton")->AddComponent<engine::Button>();
       auto taps = std::make_shared<int>(0);
       button->onClick.AddListener([&t, taps] {
         ++*taps;
         t.Menu(14)->SetActive(false);
         t.gate->ActivateMenu(false);
       });
       t.Open(14);
       return [taps] { EXPECT_EQ(*taps, 1); };
     },
     true},
    {"FourteenWithoutItsCloseButtonStays", 14,
     [](MenuClosingTest& t) -> std::function<void()> {
       MenuClosingTest::Node(t.Menu(14), "CloseButton")->SetActive(false);
       t.Open(14);
       return {};
     },
     false},
    {"BuildingSheetHidesTheStablesConfirmations", 15,
     [](MenuClosingTest& t) -> std::function<void()> {
       t.ui->OpenBuildingInfo();
       std::vector<engine::GameObject*> confirmations;
       for (const char* name :
            {"Destroy ConfirmationPannel", "KillMountConfirmationPannel", "BuyHorses", "DeleteHorses"})
         if (engine::GameObject* node = PanelShow::Find(t.Menu(15), name)) {
           node->SetActive(true);
           confirmations.push_back(node);
         }
       EXPECT_EQ(confirmations.size(), 4u);
       return [confirmations] {
         for (engine::GameObject* node : confirmations) EXPECT_FALSE(node->activeSelf()) << node->name();
       };
     },
     true},
    {"CitizenSheetHidesItsMountsAndItsKillConfirmation", 16,
     [](MenuClosingTest& t) -> std::function<void()> {
       t.ui->OpenCitizenInfo();
       std::vector<engine::GameObject*> parts;
       for (const char* name : {"MountsPannel", "KillConfirmationPannel"})
         if (engine::GameObject* node = PanelShow::Find(t.Menu(16), name)) {
           node->SetActive(true);
           parts.push_back(node);
         }
       EXPECT_EQ(parts.size(), 2u);
       return [parts] {
         for (engine::GameObject* node : parts) EXPECT_FALSE(node->activeSelf()) << node->name();
       };
     },
     true},
    // Back hides the shop as a plain menu.
    {"Shop", 18,
     [](MenuClosingTest& t) -> std::function<void()> {
       ShopMenu::CheckToOpenShopMenu(*t.ui);
       return {};
     },
     true},
    {"ObjectivesLookAgainAtTheirNotice", 19,
     [](MenuClosingTest& t) -> std::function<void()> {
       t.Open(19);
       t.ui->hudCalls.clear();
       return [&t] {
         const auto& calls = t.ui->hudCalls;
         EXPECT_NE(std::find(calls.begin(), calls.end(), "ActivateRewardAvailableNotice()"), calls.end());
       };
     },
     true},
    {"Graveyard", 22,
     [](MenuClosingTest& t) -> std::function<void()> {
       t.ui->OpenGraveyard();
       return {};
     },
     true},
    {"FinderHidesItsSearchAndClearsItsGrid", 23,
     [](MenuClosingTest& t) -> std::function<void()> {
       t.ui->OpenLocationInfo();
       engine::GameObject* find = PanelShow::Find(t.Menu(23), "FindPanel");
       EXPECT_NE(find, nullptr);
       if (find) find->SetActive(true);
       return [find] { EXPECT_FALSE(MenuClosingTest::Shown(find)); };
     },
     true},
    {"TwentyFiveStays", 25,
     [](MenuClosingTest& t) -> std::function<void()> {
       t.Open(25);
       return {};
     },
     false},
    {"RecruitmentShowsItsButtonAgain", 30,
     [](MenuClosingTest& t) -> std::function<void()> {
       t.ui->recruitmentPanel.OpenRecruitment();
       return [&t] { EXPECT_TRUE(MenuClosingTest::Shown(t.ui->recruitmentPanel.RecruitmentButton.get())); };
     },
     true},
};

INSTANTIATE_TEST_SUITE_P(FirstMap, MenuClosingTable, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

// With no menu open the back key changes nothing: the gate as it was, every menu still closed.
TEST_F(MenuClosingTest, WithNoMenuOpenNothingHappens) {
  ASSERT_EQ(MenuClosing::OpenMenu(canvas), -1);
  gate->ActivateMenu(true);
  ui->CloseMenus();
  EXPECT_TRUE(gate->menusActive);
  EXPECT_EQ(MenuClosing::OpenMenu(canvas), -1);
  gate->ActivateMenu(false);
}

// The construction canvas's catalogue and placement's confirmation come before the menus above them: the
// back key does what their own close and Cancel buttons do, the lowest first.
TEST_F(MenuClosingTest, TheBackKeyClosesTheCatalogueAndLeavesPlacementAsTheirButtonsDo) {
  engine::GameObject* construction = engine::GameObject::Find("ConstructionCanvas");
  ASSERT_NE(construction, nullptr);
  engine::GameObject* catalogue = PanelShow::Find(construction, "constructionSelectionBackground");
  ASSERT_NE(catalogue, nullptr);
  ASSERT_TRUE(PanelShow::Find(construction, "ConstructionButton")->GetComponent<engine::Button>()->Click());
  ASSERT_TRUE(catalogue->activeInHierarchy());
  ui->OpenGraveyard();
  ui->CloseMenus();
  EXPECT_FALSE(catalogue->activeSelf()) << "the catalogue goes first";
  EXPECT_TRUE(Shown(Menu(22))) << "the graveyard above it stays";
  ui->CloseMenus();
  EXPECT_FALSE(Shown(Menu(22)));

  BuildingController* buildings = hub->buildingControl.get();
  buildings->PurchaseNewBuilding(4);
  ASSERT_TRUE(buildings->BuildingInPlacement);
  engine->Tick();
  ui->CloseMenus();
  EXPECT_FALSE(buildings->BuildingInPlacement);
}

// The options menu with its guide open: the first back closes only the guide (its section and categories
// with it), the options and the held world stay; the second closes the options and opens the gate.
TEST_F(MenuClosingTest, TheOptionsCloseTheirGuideFirstThenThemselves) {
  engine::GameObject* options = Menu(24);
  engine::GameObject* background = Node(options, "OptionsBackground");
  engine::GameObject* guide = Node(options, "GameGuide");
  engine::GameObject* section = Node(guide, "InfoSection");
  engine::GameObject* category = Node(guide, "MinimapCategory");
  Open(24);
  ui->CloseMenus();
  EXPECT_FALSE(guide->activeSelf());
  EXPECT_FALSE(section->activeSelf());
  EXPECT_FALSE(category->activeSelf());
  EXPECT_TRUE(background->activeSelf());
  EXPECT_TRUE(options->activeSelf());
  EXPECT_TRUE(gate->menusActive);
  ui->CloseMenus();
  EXPECT_FALSE(background->activeSelf());
  EXPECT_FALSE(options->activeSelf());
  EXPECT_FALSE(gate->menusActive);
}

// The shop from its button: the world held, the lower row hidden, "FullScreenMenu" half a second later
// and not at once; a purchase pays and shows; its close button resets both grids and gives the world back.
TEST_F(MenuClosingTest, TheShopOpensFromItsButtonSellsAndClosesByItsOwnButton) {
  int fullScreen = 0;
  const EventManager::Listener listener = EventManager::MakeListener([&fullScreen] { ++fullScreen; });
  EventManager::StartListening("FullScreenMenu", listener);
  engine::GameObject* hud = ui->HudLayout->placed();
  engine::GameObject* shopButton = PanelShow::Find(PanelShow::Find(hud, "LowerMenuButtons"), "ShopButton");
  ASSERT_NE(shopButton, nullptr);
  ASSERT_TRUE(shopButton->GetComponent<engine::Button>()->Click());
  engine::GameObject* shop = ShopMenu::Find(canvas);
  ASSERT_EQ(shop, Menu(18));
  EXPECT_TRUE(Shown(shop));
  EXPECT_TRUE(gate->menusActive);
  EXPECT_FALSE(Shown(PanelShow::Find(hud, "LoweMenuButtonsContainer")));
  EXPECT_EQ(fullScreen, 0) << "raised at once";
  engine->RunSeconds(0.3);
  EXPECT_EQ(fullScreen, 0) << "raised before half a second";
  engine->RunSeconds(0.4);
  EXPECT_EQ(fullScreen, 1);
  EventManager::StopListening("FullScreenMenu", listener);

  // A cannonball for 50 gold, the bar told.
  KingdomController* kingdom = hub->kingdomControl.get();
  const int gold = kingdom->ledger.gold, balls = kingdom->ledger.canonBalls;
  ASSERT_NE(PanelShow::Find(shop, "ShopResource13"), nullptr);
  ui->hudCalls.clear();
  ASSERT_TRUE(PanelShow::Find(shop, "ShopResource8")->GetComponent<engine::Button>()->Click());
  EXPECT_EQ(kingdom->ledger.gold, gold - 50);
  EXPECT_EQ(kingdom->ledger.canonBalls, balls + 1);
  EXPECT_NE(std::find(ui->hudCalls.begin(), ui->hudCalls.end(), "SetResourcesTexts()"), ui->hudCalls.end());

  engine::GameObject* resources = engine::UiPath::Find(ShopMenu::Panel(shop), ShopMenu::grids[0]);
  ASSERT_NE(resources, nullptr);
  auto* cells = resources->GetComponent<engine::GridLayoutGroup>();
  ASSERT_NE(cells, nullptr);
  cells->cellSize = {120.0f, 40.0f};
  ASSERT_TRUE(PanelShow::Find(shop, "CloseShopButton")->GetComponent<engine::Button>()->Click());
  EXPECT_FALSE(Shown(shop));
  EXPECT_FALSE(gate->menusActive);
  EXPECT_EQ(cells->cellSize.x, 400.0f);
  EXPECT_EQ(cells->cellSize.y, 100.0f);
}

// The right-hand grid of the shop as it opens: the forty item slots of the item controller's table, each
// framed by rank, named and priced, then the stable's seventeen kinds; the kingdom's gold above. A tap
// buys: the item joins the kingdom's (refused when gold is short, nothing gained), the mount the stable.
TEST_F(MenuClosingTest, TheShopsItemsAndMountsAreDressedAsItOpensAndBoughtAtATap) {
  ItemController* items = hub->itemController.get();
  MountController* mounts = hub->mountControl.get();
  KingdomController* kingdom = hub->kingdomControl.get();
  ASSERT_TRUE(items && mounts && kingdom);
  ASSERT_FALSE(items->GameItems.empty()) << "the catalogue is loaded with the map";
  ShopMenu::CheckToOpenShopMenu(*ui);
  engine::GameObject* panel = ShopMenu::Panel(ShopMenu::Find(canvas));
  engine::GameObject* grid = engine::UiPath::Find(panel, ShopMenu::grids[1]);
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->transform()->childCount(), ItemShop::SlotCount + MountTable::ShopSlots);
  const auto text = [](engine::GameObject* card, const char* name) {
    engine::GameObject* node = PanelShow::Find(card, name);
    auto* label = node ? node->GetComponent<engine::TextGraphic>() : nullptr;
    return label ? label->text : std::string("<none>");
  };
  const auto gold = [&] { return text(panel, "KingdomGoldAmount"); };
  EXPECT_EQ(gold(), std::to_string(kingdom->ledger.gold));
  // Items first, in slot order, then the mounts.
  for (int i = 0; i < grid->transform()->childCount(); ++i) {
    const std::string expected = i < ItemShop::SlotCount ? "ShopItem" + std::to_string(i + 1)
                                                         : "ShopMount" + std::to_string(i - ItemShop::SlotCount);
    EXPECT_EQ(grid->transform()->GetChild(i)->gameObject()->name(), expected);
  }
  struct Card {
    int slot;
    const char* price;
  };
  for (const Card& card : {Card{1, "50 gold"}, Card{40, "120 gold"}}) {
    engine::GameObject* node = PanelShow::Find(grid, "ShopItem" + std::to_string(card.slot));
    const ItemController::ItemData* stats = items->GetItemStats(ItemShop::Of(card.slot).item);
    ASSERT_TRUE(node && stats);
    EXPECT_EQ(text(node, "Caption"), items->GetItemText(stats->Id_Name, "English")) << card.slot;
    EXPECT_FALSE(text(node, "Caption").empty()) << card.slot;
    EXPECT_EQ(text(node, "Price"), card.price);
    auto* frame = node->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->color, InventoryPanel::RankColor(stats->Rank, InventoryPanel::SpriteRank1)) << card.slot;
  }
  engine::GameObject* horse = PanelShow::Find(grid, "ShopMount0");
  ASSERT_NE(horse, nullptr);
  EXPECT_NE(text(horse, "Caption"), "");
  EXPECT_EQ(text(horse, "Price"), std::to_string(mounts->Db_mounts()[0].Cost) + " gold");

  const auto tap = [&](const std::string& name) {
    engine::GameObject* node = PanelShow::Find(grid, name);
    return node && node->GetComponent<engine::Button>()->Click();
  };
  const std::size_t owned = items->playerItems.size();
  const int before = kingdom->ledger.gold;
  ASSERT_TRUE(tap("ShopItem1"));
  ASSERT_EQ(items->playerItems.size(), owned + 1);
  EXPECT_EQ(items->playerItems.back()->Id_Item, 19);
  EXPECT_EQ(kingdom->ledger.gold, before - 50);
  EXPECT_EQ(gold(), std::to_string(before - 50));
  // Short of the last slot's 120: refused, nothing gained, the gold shown as it is.
  kingdom->ledger.gold = 119;
  ASSERT_TRUE(tap("ShopItem40"));
  EXPECT_EQ(items->playerItems.size(), owned + 1);
  EXPECT_EQ(kingdom->ledger.gold, 119);
  EXPECT_EQ(gold(), "119");

  kingdom->ledger.gold = 5000;
  mounts->MaxMounts = mounts->actualMounts + 5;
  const int stable = mounts->actualMounts;
  ASSERT_TRUE(tap("ShopMount0"));
  engine->RunSeconds(1.5);
  EXPECT_EQ(mounts->actualMounts, stable + 1);
  EXPECT_LT(kingdom->ledger.gold, 5000);
  ui->CloseShop();
}

// The buttons of other canvases drawn over a full-screen menu (the construction button, the goals' and
// the daily rewards' on the right) hide while the gate is closed and come back as it opens; one that was
// hidden before the menu stays hidden after it.
TEST_F(MenuClosingTest, AFullScreenMenuHidesTheButtonsOfOtherCanvasesUntilItCloses) {
  engine::GameObject* construction =
      PanelShow::Find(engine::GameObject::Find("ConstructionCanvas"), "ConstructionButton");
  engine::GameObject* goals = engine::GameObject::Find("ObjectivesButton");
  engine::GameObject* daily = PanelShow::Find(engine::GameObject::Find("DailyRewardsWindow"), "Notification");
  ASSERT_TRUE(construction && goals && daily);
  daily->SetActive(true);
  ASSERT_TRUE(construction->activeSelf() && goals->activeSelf());
  ui->OpenGraveyard();
  EXPECT_FALSE(construction->activeSelf());
  EXPECT_FALSE(goals->activeSelf());
  EXPECT_FALSE(daily->activeSelf());
  // A menu over the open one hides nothing more and gives nothing back early.
  ShopMenu::CheckToOpenShopMenu(*ui);
  ui->CloseShop();
  ui->CloseMenus();
  ASSERT_FALSE(gate->menusActive);
  EXPECT_TRUE(construction->activeSelf());
  EXPECT_TRUE(goals->activeSelf());
  EXPECT_TRUE(daily->activeSelf());

  daily->SetActive(false);
  ui->OpenGraveyard();
  ui->CloseMenus();
  EXPECT_FALSE(daily->activeSelf()) << "given back though the gate had not hidden it";
  EXPECT_TRUE(construction->activeSelf());
}

// The game guide's chosen category: its button tinted, every other white.
TEST_F(MenuClosingTest, TheGuidesChosenCategoryStandsOut) {
  ui->OpenOptionsMenu();
  ui->OpenGameGuide();
  engine::GameObject* guide = PanelShow::Find(Menu(24), "GameGuide");
  ASSERT_NE(guide, nullptr);
  const auto tint = [guide](const char* category) {
    engine::GameObject* button = PanelShow::Find(guide, std::string(category) + "Button");
    auto* image = button ? button->GetComponent<engine::Image>() : nullptr;
    return image ? image->color : engine::Color{0, 0, 0, 0};
  };
  const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
  EXPECT_EQ(tint("GameCategory"), GameGuidePanel::chosenCategoryColor) << "the first, as the guide opens";
  PanelShow::Find(guide, "MinimapCategoryButton")->GetComponent<engine::Button>()->Click();
  for (const char* category : GameGuidePanel::categories)
    EXPECT_EQ(tint(category), std::string(category) == "MinimapCategory" ? GameGuidePanel::chosenCategoryColor : white)
        << category;
  ui->CloseOptionsMenu();
}

}  // namespace
