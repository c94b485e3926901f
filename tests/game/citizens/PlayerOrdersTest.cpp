#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/behaviour/BehaviourTree.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavAgent.h"
#include "game/citizens/CitizenStats.h"
#include "game/interface/InputController.h"
#include "tests/engine/navigation/NavFixture.h"
#include "tests/game/citizens/CitizenGround.h"

namespace {

// The player's orders for the selected citizen on the fixture ground, with the touch input's order mode.
class PlayerOrdersScene : public citizentest::CitizenGround {
 protected:
  void SetUp() override {
    CitizenGround::SetUp();
    if (HasFatalFailure()) return;
    input = engine::GameObject::Create("Input")->AddComponent<InputController>();
    hub->inputControl = input;
    citizens->player.TakeHub(*hub, *citizens);
    citizens->movement.TakeHub(*hub, *citizens);
    citizens->orders.TakeHub(*hub, *citizens);
  }
  bool Visible(const CitizenStats* c) const {
    return c->agent->enabled() && c->transform()->GetChild(0)->gameObject()->activeSelf() &&
           c->transform()->GetChild(1)->gameObject()->activeSelf();
  }
  // A citizen working inside `building`, as arrival leaves it.
  CitizenStats* WorkingInside(int id, BuildingStats& building) {
    CitizenStats* c = Walker(id, building.entrance->position());
    engine.RunFrames(1);
    citizens->CitizenGoToWork(c, building.gameObject());
    engine.RunSeconds(2.0);
    EXPECT_TRUE(c->Working() && !Visible(c));
    return c;
  }
  void Select(CitizenStats* c) {
    citizens->selectedcitizen = c;
    input->citizenOrders = true;
  }
  int SavedWork(int id) const {
    for (const auto& row : *citizens->citizenData)
      if (row.Id == id) return row.Workbuilding;
    return -1;
  }

  InputController* input = nullptr;
};

// The touch input's walk order on a citizen inside its workplace: it comes out, nothing of its own
// behaviour sends it elsewhere while it walks, it arrives at the point and is its own again; back in
// its own hands it wanders or goes back to work, once it is no longer selected.
TEST_F(PlayerOrdersScene, AWalkOrderBringsTheCitizenOutToThePointAndItsOwnBehaviourTakesOverAfterwards) {
  BuildingStats* farm = Building(6, {-20, 0, -20});
  CitizenStats* c = WorkingInside(2, *farm);
  Select(c);

  citizens->PlayerControlCitizen();
  citizens->MoveCitizentoDestination({-20, 0, -10});
  EXPECT_TRUE(c->playerControl);
  EXPECT_FALSE(c->Working());
  EXPECT_TRUE(Visible(c));
  EXPECT_TRUE(c->moving);
  // An automatic order is ignored while the player's runs.
  citizens->CitizenToDestination(c, {0, 0, -20});
  EXPECT_LT(nav_test::NavTest::Flat(c->agent->destination(), {-20, 0, -10}), 0.1f);

  engine.RunSeconds(5.0);
  EXPECT_LT(nav_test::NavTest::Flat(c->transform()->position(), {-20, 0, -10}), 0.6f);
  EXPECT_FALSE(c->moving);
  EXPECT_FALSE(c->playerControl) << "arrived: the selected citizen is its own again";
  EXPECT_EQ(c->WorkBuilding(), 6) << "a walk keeps the job";

  // While selected it waits; deselected, the draw sends it wandering or back to its work.
  engine.RunSeconds(6.0);
  EXPECT_FALSE(c->autoMoving || c->GoingToWork);
  citizens->selectedcitizen = nullptr;
  engine.RunSeconds(5.5);
  EXPECT_TRUE(c->autoMoving != c->GoingToWork) << "one of the two, never both or neither";
  if (c->autoMoving) {
    EXPECT_TRUE(c->spareBehavoiur == nullptr || c->spareBehavoiur->IsBehaviorEnabled());
  }
}

TEST_F(PlayerOrdersScene, APointTheCitizenCannotReachIsToldInOrderModeAndNothingWithoutASelection) {
  CitizenStats* c = Walker(2);
  engine.RunFrames(1);
  // Nobody selected: every order does nothing.
  citizens->PlayerControlCitizen();
  citizens->MoveCitizentoDestination({10, 0, 0});
  citizens->SelectedCitizenDestination();
  citizens->GotoWorkFromMenu();
  citizens->SelectedCitizenEmptyJobPosition();
  citizens->ExitBuilding();
  EXPECT_FALSE(c->playerControl || c->moving);
  EXPECT_TRUE(Advice().empty());

  Select(c);
  citizens->PlayerControlCitizen();
  citizens->MoveCitizentoDestination({15, 0, 18});  // inside the walled meadow
  engine.RunSeconds(3.0);
  EXPECT_FALSE(c->moving);
  EXPECT_EQ(Advice(), std::vector<std::string>{AdviceOf("CITIZEN_INVALID_DESTINATION")});
}

// Going to work from the citizen's panel: buttons and order mode away, the walk to its own workplace;
// entering it ends the selection, the follow and the order mode.
TEST_F(PlayerOrdersScene, GoingToWorkFromThePanelEndsTheSelectionOnArrival) {
  BuildingStats* farm = Building(6, {-10, 0, -20});
  CitizenStats* c = Walker(2);
  c->SetWorkBuilding(6);
  farm->HireMe(2);
  engine.RunFrames(1);
  Select(c);
  citizens->PlayerControlCitizen();
  citizens->GotoWorkFromMenu();
  EXPECT_FALSE(input->citizenOrders);
  EXPECT_EQ(Calls("HideCitizenBuildingButtons"), std::vector<std::string>{"HideCitizenBuildingButtons()"});
  EXPECT_TRUE(c->GoingToWork);
  input->citizenOrders = true;  // the player taps the citizen again on its way
  engine.RunSeconds(8.0);
  EXPECT_TRUE(c->Working());
  EXPECT_EQ(citizens->selectedcitizen.get(), nullptr);
  EXPECT_FALSE(c->playerControl || input->citizenOrders);
  EXPECT_EQ(Calls("HideCitizenButtons"), std::vector<std::string>{"HideCitizenButtons()"});
}

// Leaving the job: the building lets the citizen go and its row says so at once, whether it was on its
// way (it stops where it is) or inside (it comes out under the player's orders).
TEST_F(PlayerOrdersScene, LeavingTheJobFiresTheCitizenWritesItsRowAndStopsOrBringsItOut) {
  BuildingStats* farm = Building(6, {-10, 0, -20});
  CitizenStats* walking = Walker(2);
  engine.RunFrames(1);
  citizens->CitizenGoToWork(walking, farm->gameObject());
  engine.RunSeconds(1.0);
  Select(walking);
  citizens->SelectedCitizenEmptyJobPosition();
  EXPECT_EQ(walking->WorkBuilding(), 0);
  EXPECT_EQ(SavedWork(2), 0);
  EXPECT_TRUE(std::none_of(farm->workers.begin(), farm->workers.end(), [](int id) { return id == 2; }));
  EXPECT_FALSE(walking->GoingToWork || walking->moving || walking->running);
  const engine::Vector3 stopped = walking->transform()->position();
  engine.RunSeconds(3.0);
  EXPECT_LT(nav_test::NavTest::Flat(walking->transform()->position(), stopped), 1.5f) << "it stays where it stopped";
  EXPECT_FALSE(walking->Working());

  CitizenStats* inside = WorkingInside(3, *farm);
  Select(inside);
  input->citizenOrders = false;
  citizens->SelectedCitizenEmptyJobPosition();
  EXPECT_EQ(SavedWork(3), 0);
  EXPECT_FALSE(inside->Working());
  EXPECT_TRUE(Visible(inside));
  EXPECT_TRUE(inside->playerControl && input->citizenOrders);
  EXPECT_EQ(Calls("UpdateEmploymentStatus").back(), "UpdateEmploymentStatus()");

  // A citizen without a job, or with one in a building no longer placed, keeps what it has.
  inside->SetWorkBuilding(77);
  citizens->SelectedCitizenEmptyJobPosition();
  EXPECT_EQ(inside->WorkBuilding(), 77);
}

// Bringing the selected citizen out: during an attack only a combatant may leave; whoever leaves is
// visible, out of its work or shelter, under the player's orders, and its marker takes the selected
// colour unless it is the King.
TEST_F(PlayerOrdersScene, LeavingTheBuildingDuringAnAttackIsForCombatantsOnly) {
  BuildingStats* farm = Building(6, {-10, 0, -20});
  CitizenStats* farmer = WorkingInside(2, *farm);
  CitizenStats* soldier = WorkingInside(3, *farm);
  soldier->combatAttitude = true;
  CitizenStats* sheltered = Walker(4, farm->entrance->position());
  engine.RunFrames(1);
  citizens->CitizenGoToShelter(sheltered);
  engine.RunSeconds(2.0);
  ASSERT_TRUE(sheltered->Sheltering());

  enemies->kingdomUnderAttack = true;
  Select(farmer);
  input->citizenOrders = false;
  citizens->ExitBuilding();
  EXPECT_TRUE(farmer->Working() && !Visible(farmer));
  EXPECT_FALSE(input->citizenOrders || farmer->playerControl);
  EXPECT_EQ(Advice(), std::vector<std::string>{AdviceOf("EXIT_BUILDING_UNDER_ATTACK")});

  Select(soldier);
  citizens->ExitBuilding();
  EXPECT_FALSE(soldier->Working());
  EXPECT_TRUE(Visible(soldier) && soldier->playerControl && input->citizenOrders);
  EXPECT_NE(soldier->startSpareTime, CitizenStats::Clock::time_point{});
  EXPECT_EQ(Calls("SelectedCitizenMarkerColor"), std::vector<std::string>{"SelectedCitizenMarkerColor(true, true)"});

  enemies->kingdomUnderAttack = false;
  ui->minimapNonCombatantsShown = false;
  Select(sheltered);
  citizens->ExitBuilding();
  EXPECT_FALSE(sheltered->Sheltering());
  EXPECT_EQ(sheltered->ShelterBuilding(), 0);
  EXPECT_TRUE(Visible(sheltered));
  EXPECT_EQ(Calls("SelectedCitizenMarkerColor").size(), 1u) << "its kind of marker is not on the minimap";
}

// A citizen brought out by the player is in the player's hands until it arrives somewhere. Cleared from
// the selection before that, it is its own again: its behaviour and a wave may send it on.
TEST_F(PlayerOrdersScene, ACitizenNoLongerSelectedIsBackInItsOwnHands) {
  BuildingStats* farm = Building(6, {-10, 0, -20});
  CitizenStats* farmer = WorkingInside(2, *farm);
  Select(farmer);
  citizens->ExitBuilding();
  ASSERT_TRUE(farmer->playerControl);
  input->CancelCitizenCntrol();
  EXPECT_EQ(citizens->selectedcitizen.get(), nullptr);
  EXPECT_FALSE(farmer->playerControl);
  citizens->CitizenToDestination(farmer, {-20, 0, 10});
  EXPECT_TRUE(farmer->moving) << "sent on by its own behaviour";
}

TEST(ExitMarkerRule, TheKingNeverAndTheOthersByWhatTheMinimapShows) {
  struct Case {
    int id;
    bool combatant, combatantsShown, othersShown;
    const char* marker;
  };
  const Case cases[] = {
      {1, true, true, true, nullptr},
      {1, false, true, true, nullptr},
      {2, true, true, false, "Tracker_Citizen_Combat"},
      {2, true, false, true, nullptr},
      {2, false, false, true, "Tracker_Citizen_Passive"},
      {2, false, true, false, nullptr},
  };
  for (const Case& c : cases) {
    const char* marker = CitizenOrders::ExitMarkerKind(c.id, c.combatant, c.combatantsShown, c.othersShown);
    EXPECT_EQ(marker ? std::string(marker) : std::string("none"), c.marker ? std::string(c.marker) : "none")
        << "id " << c.id << (c.combatant ? " combatant" : " non-combatant");
  }
}

}  // namespace
