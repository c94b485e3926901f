/*
 * Plays the citizen finder and the graveyard as a player would: a test fills the roster, asks the
 * interface for a list, runs the engine until the cells have appeared, then presses a cell and
 * reads what came up. The fixture loads both menus and binds their panels before any test body
 * runs. Finder lists grow over time, so a check made straight after a fill would see a partial
 * list, while the graveyard's list is read at once. The last test needs no scene and checks the
 * level arithmetic alone.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "game/citizens/CitizenController.h"
#include "game/interface/PanelScene.h"
#include "game/interface/panels/GraveyardPanel.h"
#include "game/interface/panels/LocationInfoPanel.h"
#include "game/interface/panels/PanelShow.h"
#include "game/kingdom/KingdomController.h"

namespace {

class CitizenFinder : public paneltest::PanelScene {
 protected:
  void SetUp() override {
    PanelScene::SetUp();
    // A fatal failure inside the base SetUp returns from that function only; without this check
    // the menus would be built on an unfinished scene.
    if (HasFatalFailure()) return;
    ui->LocationInfo = Menu("LocationInfo", "Finder.json", false);
    // One object is both the menu and its citizen screen, so showing or hiding it through either
    // field affects the other.
    ui->CitizenLocationScreen = ui->LocationInfo;
    ui->GraveyardInfo = Menu("Graveyard", "Graveyard.json", false);
    ui->BindPanels();
  }
  LocationInfoPanel& finder() { return *ui->locationPanel(); }
  GraveyardPanel& graveyard() { return *ui->graveyardPanel(); }
  // The names on the shown panels of a grid.
  static std::multiset<std::string> Listed(engine::GameObject* grid) {
    // A multiset keeps repeats, so a citizen listed twice fails the comparison where a plain set
    // would hide it. The order of the cells is not compared.
    std::multiset<std::string> names;
    for (int i = 0; i < grid->transform()->childCount(); ++i) {
      engine::GameObject* cell = grid->transform()->GetChild(i)->gameObject();
      // The name is read from the cell's second child, so a change to the cell's child order
      // breaks this lookup.
      if (cell->activeSelf()) names.insert(cell->transform()->GetChild(1)->gameObject()->GetComponent<engine::TextGraphic>()->text);
    }
    return names;
  }
  static engine::GameObject* ShownCell(engine::GameObject* grid, int n) {
    for (int i = 0; i < grid->transform()->childCount(); ++i) {
      engine::GameObject* cell = grid->transform()->GetChild(i)->gameObject();
      // The count drops only for active cells, because the second operand is skipped for a hidden
      // one. With cells hidden, shown, shown and n = 1, the third cell is returned.
      if (cell->activeSelf() && n-- == 0) return cell;
    }
    return nullptr;
  }
  static void Press(engine::GameObject* node) {
    // The assertion leaves this helper but not the calling test, which carries on with its next
    // line after recording the failure.
    ASSERT_NE(node, nullptr);
    node->GetComponentInChildren<engine::Button>(true)->Click();
  }
  engine::GameObject* FinderGrid() { return finder().grid.grid(); }
  engine::GameObject* DeadGrid() { return graveyard().grid.grid(); }
  // A dead copy of that level in the roster's dead list.
  CitizenStats* Buried(int id, const std::string& name, int level) {
    CitizenStats* c = AddCitizen(id, "Farmer", name, level);
    c->unit.MaxHP = 100;
    citizens->CitizenDie(c);
    // A death appends to the dead list, so the newest entry is at the back.
    return citizens->deadCitizenList.back().get();
  }
};

TEST_F(CitizenFinder, EachCriterionListsItsCitizensAndNeverTheKing) {
  AddCitizen(1, "King", "Arthur");
  AddCitizen(2, "Soldier", "Sol")->SetWorkBuilding(0);
  AddCitizen(3, "Farmer", "Fay")->SetWorkBuilding(5);
  AddCitizen(4, "Knight", "Kay")->SetWorkBuilding(5);
  AddCitizen(5, "Farmer", "Ned")->SetWorkBuilding(0);
  struct Case {
    int criterion;
    std::multiset<std::string> listed;
  };
  // Criterion 0 takes everyone but the king, 1 the soldier and the knight whether employed or not,
  // and 2 those whose workplace is 0. Sol therefore appears under both 1 and 2. Criterion 7
  // matches nobody and has to leave the grid empty even after the earlier cases filled it.
  const Case cases[] = {
      {0, {"Sol", "Fay", "Kay", "Ned"}},
      {1, {"Sol", "Kay"}},
      {2, {"Sol", "Ned"}},
      {7, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.criterion);
    ui->FillCitizenLocationGrid(c.criterion);
    // Four names a tenth of a second apart take about 0.4 s, so 0.6 s lets the longest list
    // finish.
    engine.RunSeconds(0.6);
    EXPECT_EQ(Listed(FinderGrid()), c.listed);
    EXPECT_EQ(Label(finder().KingName), "Arthur");
  }
}

TEST_F(CitizenFinder, AllIsListedOneATenthOfASecondAndANewFillEndsTheOldOne) {
  AddCitizen(1, "King", "Arthur");
  for (int id = 2; id <= 6; ++id) AddCitizen(id, "Farmer", "F" + std::to_string(id));
  ui->FillCitizenLocationGrid(0);
  engine.RunSeconds(0.25);
  const int early = finder().grid.ShownCount();
  // Five names need about half a second, so the fill is still under way at 0.25 s. The bounds
  // accept one to four cells, which keeps the test independent of the exact frame a cell appears
  // on.
  EXPECT_GE(early, 1);
  EXPECT_LT(early, 5);
  ui->FillCitizenLocationGrid(2);
  // No farmer has a workplace, so both criteria select the same five. If the first fill were still
  // adding, its remaining names would push the count past five within this second.
  engine.RunSeconds(1.0);
  EXPECT_EQ(finder().grid.ShownCount(), 5) << "the unemployed, once each: the first fill no longer adds";
}

TEST_F(CitizenFinder, AKingAloneListsNobodyAndAnEmptyRosterLeavesTheKingsLabel) {
  AddCitizen(1, "King", "Arthur");
  ui->FillCitizenLocationGrid(0);
  engine.RunSeconds(0.5);
  EXPECT_EQ(finder().grid.ShownCount(), 0);
  // This removes the king too, so the next fill has no king to take a name from and the label has
  // to keep its earlier text.
  citizens->citizenList.clear();
  ui->FillCitizenLocationGrid(0);
  engine.RunSeconds(0.2);
  EXPECT_EQ(Label(finder().KingName), "Arthur");
}

TEST_F(CitizenFinder, ThePanelsPressShowsTheFindSectionAndItsButtonsActOnThatCitizen) {
  AddCitizen(1, "King", "Arthur");
  CitizenStats* sol = AddCitizen(2, "Soldier", "Sol");
  ui->LocationInfo->SetActive(true);
  ui->FillCitizenLocationGrid(2);
  engine.RunSeconds(0.2);
  Press(ShownCell(FinderGrid(), 0));
  ASSERT_TRUE(finder().FindCitizenButtonObject->activeSelf());
  EXPECT_EQ(finder().FindCitizenButtonObject->transform()->GetChild(1)->gameObject()->GetComponent<engine::TextGraphic>()->text,
            "Sol");
  Press(finder().CitizenMenuLocationOpen.get());
  EXPECT_EQ(citizens->selectedcitizen.get(), sol);
  EXPECT_TRUE(ui->CitizenInfo->activeSelf());
  EXPECT_FALSE(ui->LocationInfo->activeSelf());

  // Travelling from the sheet keeps it up for a second of real time; the map is free after 0.1 s.
  hub->inputControl->ActivateMenu(true);
  sol->transform()->SetPosition({30.0f, 0.0f, -12.0f});
  ui->CameraTravelCitizenPosition(2);
  // By 0.2 s the map has been freed but the sheet's second is not over; the next run brings the
  // total to 1.2 s, past its end.
  engine.RunSeconds(0.2);
  EXPECT_FALSE(hub->inputControl->menusActive);
  EXPECT_TRUE(ui->CitizenInfo->activeSelf());
  engine.RunSeconds(1.0);
  EXPECT_FALSE(ui->CitizenInfo->activeSelf());
}

TEST_F(CitizenFinder, APanelWhoseCitizenDiedHidesAndDoesNothing) {
  AddCitizen(1, "King", "Arthur");
  CitizenStats* sol = AddCitizen(2, "Soldier", "Sol");
  AddCitizen(3, "Soldier", "Tom");
  ui->LocationInfo->SetActive(true);
  ui->FillCitizenLocationGrid(2);
  engine.RunSeconds(0.2);
  ASSERT_EQ(finder().grid.ShownCount(), 2);
  // The cell is taken before the death, so the press reaches the panel made for Sol. Tom then
  // moves to Sol's index, and a panel that found its citizen by position would open Tom's section.
  engine::GameObject* solPanel = ShownCell(FinderGrid(), 0);
  citizens->CitizenDie(sol);
  Press(solPanel);
  EXPECT_FALSE(solPanel->activeSelf());
  EXPECT_FALSE(finder().FindCitizenButtonObject->activeSelf()) << "not Tom's, who took Sol's place in the list";
}

TEST_F(CitizenFinder, TheGraveyardOffersARaiseAndARevivalAtTheirPrices) {
  AddCitizen(1, "King", "Arthur");
  CitizenStats* dead = Buried(2, "Old Bo", 7);
  kingdom->ledger.storage = 100'000;
  kingdom->ledger.gold = 5000;
  kingdom->ledger.faith = 500;
  ui->OpenGraveyard();
  EXPECT_EQ(Listed(DeadGrid()), std::multiset<std::string>{"Old Bo"});
  Press(ShownCell(DeadGrid(), 0));
  const std::string shown[] = {Label(graveyard().RaiseCitizenLevelAmount),  Label(graveyard().RaiseCitizenCostAmount),
                               Label(graveyard().RaiseCitizenCostAmount2),  Label(graveyard().ReviveCitizenLevelAmount),
                               Label(graveyard().ReviveCitizenCostAmount1), Label(graveyard().ReviveCitizenCostAmount2)};
  // The first three belong to the raise and the last three to the revival: the new level, then two
  // equal prices. For the revival these are the 35 gold and 35 faith charged below.
  const std::string expected[] = {"3", "17", "17", "6", "35", "35"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(shown[i], expected[i]) << i;
  EXPECT_EQ(Label(graveyard().DeadCitizenName), "Old Bo");

  // Short of faith: the player is told, nothing is paid and the offer stays.
  kingdom->ledger.faith = 20;
  Press(graveyard().ReviveCitizenButtonObject.get());
  // Gold would cover the price of 35 but 20 faith does not; the untouched gold shows that both are
  // checked before either is taken.
  EXPECT_EQ(kingdom->Gold(), 5000);
  EXPECT_EQ(citizens->deadCitizenList.size(), 1u);
  EXPECT_EQ(Label(graveyard().DeadCitizenName), "Old Bo");
  EXPECT_FALSE(Advice().empty());

  kingdom->ledger.faith = 500;
  Press(graveyard().ReviveCitizenButtonObject.get());
  EXPECT_EQ(kingdom->Gold(), 4965);
  EXPECT_EQ(kingdom->Faith(), 465);
  EXPECT_TRUE(citizens->deadCitizenList.empty());
  EXPECT_EQ(Label(graveyard().DeadCitizenName), "");
  EXPECT_EQ(graveyard().grid.ShownCount(), 0);
  (void)dead;
  // A second press of the emptied offer pays nothing.
  Press(graveyard().ReviveCitizenButtonObject.get());
  EXPECT_EQ(kingdom->Gold(), 4965);
  ui->CloseGraveyard();
  EXPECT_FALSE(ui->GraveyardInfo->activeSelf());
}

// The first argument of LevelAfter picks the revival. A raise halves the level and a revival keeps
// nine tenths, both rounded down: 7 gives 3 and 6 (from 6.3). Level 1 would fall to 0 either way
// and is held at 1.
TEST(CitizenRevivalToll, LevelsAfterARaiseAndARevival) {
  const struct {
    int level;
    int raised, revived;
  } cases[] = {{7, 3, 6}, {1, 1, 1}, {10, 5, 9}, {150, 75, 135}};
  for (const auto& c : cases) {
    EXPECT_EQ(CitizenRevival::LevelAfter(false, c.level), c.raised) << c.level;
    EXPECT_EQ(CitizenRevival::LevelAfter(true, c.level), c.revived) << c.level;
  }
}

}  // namespace
