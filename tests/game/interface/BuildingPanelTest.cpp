/*
 * Drives the building sheet through the UI controller and reads the result back from its labels,
 * slots and buttons. Most tests build a farm whose worker and shelter ids are set by hand, load
 * the sheet from it and then change something: its level, its occupants or the selection. The ids
 * are held twice, in the building's ledger and in its live lists, and the tests of leaving a
 * shelter depend on the two agreeing at the start. The remaining tests cover the name rules, the
 * action bar's buttons for a selected building, the timing of the training icons and the way from
 * a citizen to its workplace.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/citizens/CitizenController.h"
#include "game/interface/PanelScene.h"
#include "game/interface/panels/BuildingInfoPanel.h"
#include "game/interface/panels/CitizenActionBar.h"
#include "game/interface/panels/PanelShow.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/BuildingStats.h"

namespace {

// Adds the building sheet to the panel scene. The sheet is assigned before the panels are bound,
// and panel() dereferences what the controller then returns, so it can be used only after SetUp
// has run through.
class BuildingPanel : public paneltest::PanelScene {
 protected:
  void SetUp() override {
    PanelScene::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // code below would go on with a scene that is half built.
    if (HasFatalFailure()) return;
    ui->BuildingInfo = Menu("BuildingInfo", "BuildingPanel.json", false);
    ui->BindPanels();
  }
  BuildingInfoPanel& panel() { return *ui->buildingPanel(); }
  // A farm of that level with those workers (slot order) and sheltered citizens.
  BuildingStats* Farm(int level, std::vector<int> workers, std::vector<int> users = {}) {
    BuildingStats* b = AddBuilding(10);
    b->id = 40;
    b->SetName("BUILDING_FARM(Clone)");
    b->ledger.level = level;
    b->ledger.food = 3;
    // The ids go into the ledger by slot without a bounds check, so a test must not pass more than
    // there are slots. Slots not named keep what AddBuilding left in them.
    for (std::size_t i = 0; i < workers.size(); ++i) b->ledger.workers[i] = workers[i];
    for (std::size_t i = 0; i < users.size(); ++i) b->ledger.users[i] = users[i];
    // The live lists are copied from the finished ledger, so both hold the same ids in the same
    // slots. The building is then made the selected one, which a test that needs another selection
    // has to undo.
    b->workers.assign(b->ledger.workers.begin(), b->ledger.workers.end());
    b->Users.assign(b->ledger.users.begin(), b->ledger.users.end());
    buildings->SetSelectedBuilding(b);
    return b;
  }
  // The selector is a child of the slot, and it is the slot that is shown or hidden, hence the
  // step up to the parent.
  engine::GameObject* Slot(int i) { return PanelShow::Parent(panel().BuildingWorkersSelector[i].get()); }
  // The training icon is found by position as the slot's third child, so reordering the children
  // in the panel's layout breaks this.
  engine::GameObject* Icon(int i) { return Slot(i)->transform()->GetChild(2)->gameObject(); }
};

// The suffix may be repeated and may have a space before it: "BUILDING_FARM (Clone)(Clone)"
// becomes "BUILDING_FARM". In "X(Clone)Y" it is not at the end and stays, and a name that is just
// "(" or ends in one comes back unchanged.
TEST(BuildingPanelName, OnlyATrailingCloneSuffixIsCut) {
  const std::pair<std::string, std::string> cases[] = {
      {"BUILDING_FARM(Clone)", "BUILDING_FARM"}, {"BUILDING_FARM (Clone)(Clone)", "BUILDING_FARM"},
      {"BUILDING_FARM", "BUILDING_FARM"},        {"A(", "A("},
      {"(", "("},                                {"X(Clone)Y", "X(Clone)Y"},
  };
  for (const auto& [name, key] : cases) EXPECT_EQ(BuildingInfoPanel::BaseName(name), key) << name;
  EXPECT_TRUE(BuildingInfoPanel::TrainsByName("BUILDING_BARRACKS"));
  EXPECT_TRUE(BuildingInfoPanel::TrainsByName("BUILDING_TRAININGFIELD"));
  EXPECT_FALSE(BuildingInfoPanel::TrainsByName("BUILDING_FARM"));
}

TEST_F(BuildingPanel, TheSheetShowsNameLevelPriceAndIncomeWithNothingBelowOne) {
  AddCitizen(2, "Farmer", "Ada");
  BuildingStats* farm = Farm(1, {2});
  farm->ledger.gold = 0;
  ui->LoadBuildingStats(*farm);
  EXPECT_EQ(Label(panel().buildingName), TextOf("BUILDING_FARM"));
  EXPECT_EQ(Label(panel().buildingLevel), "1");
  EXPECT_TRUE(panel().buildingLevelUpButton->activeSelf());
  // The expected price is asked of the building controller, so the test holds the sheet to the
  // price in force and not to a number of its own.
  EXPECT_EQ(Label(panel().buildingLevelUpWoodCost), std::to_string(buildings->GetResourceRequiredToLevelUp(1, *farm)));
  EXPECT_EQ(Label(panel().buildingGold), "1") << "an income below 1 is shown as 1";
  EXPECT_EQ(Label(panel().remainingGoldBuildingMenu), std::to_string(kingdom->Gold()));
  // At the top level there is nothing left to buy.
  farm->ledger.level = 10;
  // Loading the same farm again at level 10 must hide what the first load showed: the button
  // itself, and the price together with the parent that holds it.
  ui->LoadBuildingStats(*farm);
  EXPECT_FALSE(panel().buildingLevelUpButton->activeSelf());
  EXPECT_FALSE(PanelShow::Parent(panel().buildingLevelUpWoodCost->gameObject())->activeSelf());
}

TEST_F(BuildingPanel, SlotsShowTheLivingOccupantsAndNoWorkersMeansNoTraining) {
  AddCitizen(2, "Farmer", "Ada");
  AddCitizen(3, "Fisherman", "Bo");
  // The three worker ids stand for three kinds of slot: 2 is a living citizen, 999 is an id nobody
  // has, and 0 is an empty slot. The first two slots are shown, the second without a name, and the
  // third is hidden.
  BuildingStats* farm = Farm(1, {2, 999, 0}, {3});
  ui->LoadBuildingStats(*farm);
  EXPECT_TRUE(panel().TrainingButton->activeSelf());
  EXPECT_TRUE(Slot(0)->activeSelf());
  EXPECT_EQ(Label(panel().BuildingWorkersName[0]), "Ada");
  EXPECT_EQ(panel().BuildingWorkersSelector[0]->GetComponent<engine::Image>()->overrideSprite,
            "UI/CharacterImages/Farmer");
  EXPECT_TRUE(Slot(1)->activeSelf()) << "an id no living citizen has: shown as it was";
  EXPECT_EQ(Label(panel().BuildingWorkersName[1]), "");
  EXPECT_FALSE(Slot(2)->activeSelf());
  EXPECT_EQ(Label(panel().BuildingShelteringName[0]), "Bo");

  // A slot naming nobody living opens nothing and keeps the building selected.
  ui->ShowCitizenFromBuilding(1);
  EXPECT_EQ(citizens->selectedcitizen.get(), nullptr);
  EXPECT_EQ(buildings->SelectedBuilding(), farm);
  ui->ShowCitizenFromBuilding(0);
  EXPECT_EQ(citizens->selectedcitizen->Name(), "Ada");
  EXPECT_TRUE(ui->CitizenInfo->activeSelf());

  // Income or not, a building without workers trains nobody.
  BuildingStats* empty = Farm(1, {});
  // The high food income is there to show that income does not decide: the training button stays
  // hidden because the farm has no workers.
  empty->ledger.food = 50;
  ui->LoadBuildingStats(*empty);
  EXPECT_FALSE(panel().TrainingButton->activeSelf());
  EXPECT_FALSE(panel().BuildingWorkersLabel->activeSelf());
  // The slots share a grandparent, and hiding that takes the whole block of workers away at once.
  EXPECT_FALSE(PanelShow::Grandparent(panel().BuildingWorkersSelector[0].get())->activeSelf());
}

// Each case gives the kind of building, whether it is a decoration, and what selecting it should
// show. The horn alone brings the enemy wave button, and the decoration alone brings the mark and
// leaves the building's own rates off.
TEST_F(BuildingPanel, SelectingTheHornOrADecorationShowsItsButtons) {
  CitizenActionBar& bar = *ui->citizenBar();
  engine::GameObject* mark = bar.ButtonOpenBuilding->transform()->GetChild(1)->gameObject();
  struct Case {
    const char* what;
    int kind;
    bool decoration;
    bool horn, markShown, ratesOnBuilding;
  };
  const Case cases[] = {
      {"challenge horn", BuildingInfoPanel::kChallengeHorn, false, true, false, true},
      {"decoration", 20, true, false, true, false},
      {"farm", 10, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The buttons and the flag keep their state between cases, so both are put back first;
    // otherwise the horn's button could still be up when the decoration is checked.
    ui->HideCitizenBuildingButtons();
    ui->DisplayBuildingResources = false;
    BuildingStats* b = AddBuilding(c.kind, c.decoration);
    b->ledger.housing = 4;
    buildings->SetSelectedBuilding(b);
    ui->BuildingSelected();
    EXPECT_TRUE(Shown(bar.ButtonOpenBuilding));
    EXPECT_EQ(Shown(bar.ButtonForceEnemyWave), c.horn);
    EXPECT_EQ(mark->activeSelf(), c.markShown);
    EXPECT_EQ(ui->DisplayBuildingResources, c.ratesOnBuilding);
    if (c.ratesOnBuilding) {
      EXPECT_EQ(Label(ui->HousingGathering), "4");
    }
  }
}

// The icons go up at 0 s and again at 0.6 s. A timer left over from the first call would hide them
// at 1.0 s, so the check at 1.2 s would fail; at 1.7 s, 1.1 s after the second call, they must be
// down.
TEST_F(BuildingPanel, TwoTrainingsWithinASecondKeepTheIconsUpAFullSecondAfterTheSecond) {
  AddCitizen(2, "Farmer");
  ui->LoadBuildingStats(*Farm(1, {2}));
  ui->TrainingMiniIconsUp({0});
  EXPECT_TRUE(Icon(0)->activeSelf());
  engine.RunSeconds(0.6);
  ui->TrainingMiniIconsUp({0});
  engine.RunSeconds(0.6);
  EXPECT_TRUE(Icon(0)->activeSelf()) << "1.2 s after the first, 0.6 s after the second";
  engine.RunSeconds(0.5);
  EXPECT_FALSE(Icon(0)->activeSelf());
}

TEST_F(BuildingPanel, LeavingAShelterEmptiesExactlyTheSlotsWithThatId) {
  AddCitizen(5, "Farmer");
  AddCitizen(6, "Farmer");
  // Citizen 5 stands in two slots on purpose: both must become 0, while the 6 between them keeps
  // its place and does not move up.
  BuildingStats* farm = Farm(1, {}, {5, 6, 5});
  ui->LoadBuildingStats(*farm);
  ui->EmptyShelterPosition(farm, 5);
  EXPECT_EQ(farm->Users[0], 0);
  EXPECT_EQ(farm->Users[1], 6);
  EXPECT_EQ(farm->Users[2], 0);
  EXPECT_FALSE(panel().BuildingShelterSelector[0]->activeSelf());
  EXPECT_TRUE(panel().BuildingShelterSelector[1]->activeSelf());
  // A null building must be accepted without a crash.
  ui->EmptyShelterPosition(nullptr, 6);
}

// Cade and Ada both sit in slot 0, but of different buildings. Clearing the sheet by slot number
// alone would hide Ada's entry when Cade leaves the barn.
TEST_F(BuildingPanel, ACitizenLeavingItsShelterEmptiesItsSlotOnlyOnTheSheetOfThatBuilding) {
  CitizenStats* ada = AddCitizen(5, "Farmer", "Ada");
  AddCitizen(6, "Farmer", "Bran");
  CitizenStats* cade = AddCitizen(7, "Farmer", "Cade");
  BuildingStats* barn = AddBuilding(10);
  // The farm has id 40, so the barn needs another for a citizen's shelter id to tell the two
  // apart.
  barn->id = 41;
  barn->SetName("BUILDING_FARM(Clone)");
  barn->ledger.users[0] = 7;
  barn->Users.assign(barn->ledger.users.begin(), barn->ledger.users.end());
  // The farm is made after the barn because Farm() also selects it, and its sheet is the one to be
  // open when Cade leaves.
  BuildingStats* farm = Farm(1, {}, {5, 6});
  for (auto [citizen, shelter] : {std::pair{ada, farm}, std::pair{cade, barn}}) {
    // The citizen needs both the shelter's id and the sheltering flag, to match the slot that
    // already names it.
    citizen->SetShelterBuilding(shelter->id);
    citizen->SetSheltering(true);
  }
  ui->LoadBuildingStats(*farm);
  ASSERT_TRUE(panel().BuildingShelterSelector[0]->activeSelf());
  // Cade sits in the barn's first slot; the farm's sheet shows Ada in its own first slot.
  cade->ExitBuilding();
  EXPECT_TRUE(panel().BuildingShelterSelector[0]->activeSelf());
  EXPECT_EQ(barn->Users[0], 0);
  EXPECT_EQ(barn->ledger.users[0], 0);
  ada->ExitBuilding();
  EXPECT_FALSE(panel().BuildingShelterSelector[0]->activeSelf());
  EXPECT_TRUE(panel().BuildingShelterSelector[1]->activeSelf());
  EXPECT_EQ(farm->Users[0], 0);
  EXPECT_EQ(farm->Users[1], 6);
  EXPECT_EQ(farm->ledger.users[0], 0);
}

TEST_F(BuildingPanel, TheWorkplaceButtonOpensTheSheetOfTheCitizensWorkplace) {
  CitizenStats* ada = AddCitizen(2, "Farmer", "Ada");
  BuildingStats* farm = Farm(3, {2});
  ada->SetWorkBuilding(farm->id);
  // Farm() has just selected the building, so the selection is cleared; otherwise the check below
  // would pass without the button doing its work.
  buildings->SetSelectedBuilding(nullptr);
  citizens->selectedcitizen = ada;
  ui->CitizenInfo->SetActive(true);
  ui->SelectedCitizenWorkPlaceStats();
  EXPECT_EQ(buildings->SelectedBuilding(), farm);
  EXPECT_TRUE(ui->BuildingInfo->activeSelf());
  EXPECT_FALSE(ui->CitizenInfo->activeSelf());
  EXPECT_EQ(Label(panel().buildingLevel), "3");
}

}  // namespace
