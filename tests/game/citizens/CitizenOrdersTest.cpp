/*
 * Checks the orders that send citizens to work, to shelter or to a bare point, and the kill button
 * on a citizen already dead. The tests put walkers, and buildings where needed, on the fixture's
 * ground, run a frame and give the order through the citizens controller. Flags that change at
 * once are checked right after the call; arrival, giving up or dying needs some seconds of game
 * time first. A work order takes the place in the building immediately, while a shelter order only
 * names the building and the bed is taken on arrival.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavRuntime.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/citizens/CitizenStats.h"
#include "game/kingdom/KingdomFixture.h"
#include "tests/engine/navigation/NavFixture.h"
#include "tests/game/citizens/CitizenGround.h"

namespace {

class Orders : public citizentest::CitizenGround {
 protected:
  static bool Holds(const std::vector<int>& slots, int id) {
    return std::find(slots.begin(), slots.end(), id) != slots.end();
  }
  // Reads the row in the controller's list, not the unit, so it shows whether a new job also
  // reached the data. A missing row gives -1, which cannot be mistaken for 0, the value of a
  // citizen without a job.
  int SavedWork(int id) const {
    for (const auto& row : *citizens->citizenData)
      if (row.Id == id) return row.Workbuilding;
    return -1;
  }
  // Judged from the figure rather than from a flag: the agent is off, the first two children are
  // hidden and the third is shown. All four must hold, so a switch done by halves does not count.
  bool Inside(const CitizenStats* c) const {
    return !c->agent->enabled() && !c->transform()->GetChild(0)->gameObject()->activeSelf() &&
           !c->transform()->GetChild(1)->gameObject()->activeSelf() &&
           c->transform()->GetChild(2)->gameObject()->activeSelf();
  }
};

TEST_F(Orders, GoingToWorkHiresIntoAFreeBuildingOnlyAndWalksToTheEntrance) {
  BuildingStats* old = Building(5, {-25, 0, -25});
  BuildingStats* farm = Building(6, {-10, 0, -20});
  BuildingStats* full = Building(7, {-10, 0, -10});
  // Ten hires, ids 100 to 109, use up the places. None of these ids is a walker of this test, so
  // worker 2 is refused for lack of room and not as a duplicate.
  for (int other = 100; other < 110; ++other) full->HireMe(other);
  engine.RunFrames(1);

  CitizenStats* worker = Walker(2);
  worker->SetWorkBuilding(5);
  // The job is kept on both sides, as a number on the citizen and as an id in the building's
  // workers. Both are set here so that the later firing has something to remove.
  old->HireMe(2);
  worker->SetShelterBuilding(9);
  // A pending shelter order that the refused job leaves alone and the accepted one must cancel,
  // flag and building number together.
  worker->GoingToShelter = true;
  engine.RunFrames(1);

  citizens->CitizenGoToWork(worker, full->gameObject());
  EXPECT_EQ(worker->WorkBuilding(), 5) << "a full building leaves the job as it was";
  EXPECT_FALSE(worker->GoingToWork);
  EXPECT_EQ(Advice(), std::vector<std::string>{AdviceOf("USER_ADVISE_BUILDING_FULL")});

  citizens->CitizenGoToWork(worker, farm->gameObject());
  EXPECT_EQ(worker->WorkBuilding(), 6);
  EXPECT_TRUE(Holds(farm->workers, 2));
  EXPECT_FALSE(Holds(old->workers, 2)) << "fired from the old building";
  EXPECT_EQ(SavedWork(2), 6);
  EXPECT_FALSE(worker->GoingToShelter);
  EXPECT_EQ(worker->ShelterBuilding(), 0);
  EXPECT_TRUE(worker->GoingToWork);
  EXPECT_LT(engine::Vector3::Distance(worker->agent->destination(), farm->entrance->position()), 0.5f);

  // Sent again to the same building: nobody hired twice, it only walks.
  citizens->CitizenGoToWork(worker, farm->gameObject());
  // Counted rather than looked up with Holds, which would also be true if the id stood in the list
  // twice.
  EXPECT_EQ(std::count(farm->workers.begin(), farm->workers.end(), 2), 1);

  // A fighting combatant is not sent; a jobless citizen sent to "its work" goes nowhere, and a building
  // without an entrance is no workplace.
  CitizenStats* fighter = Walker(3);
  fighter->combatAttitude = fighter->Fighting = true;
  CitizenStats* jobless = Walker(4);
  BuildingStats* shed = Building(8, {0, 0, -20}, false);
  engine.RunFrames(1);
  citizens->CitizenGoToWork(fighter, farm->gameObject());
  citizens->CitizenGoToWork(jobless);
  citizens->CitizenGoToWork(jobless, shed->gameObject());
  EXPECT_EQ(fighter->WorkBuilding(), 0);
  EXPECT_EQ(jobless->WorkBuilding(), 0);
  EXPECT_FALSE(jobless->GoingToWork || fighter->GoingToWork);
  EXPECT_FALSE(Holds(shed->workers, 4));
}

TEST_F(Orders, ArrivingAtWorkTheCitizenGoesInsideAndItsShiftStarts) {
  BuildingStats* farm = Building(6, {-10, 0, -20});
  CitizenStats* worker = Walker(2);
  engine.RunFrames(1);
  citizens->CitizenGoToWork(worker, farm->gameObject());
  EXPECT_TRUE(worker->moving);
  // Long enough for the whole walk; going inside happens at its end, so the checks below would
  // fail if made right after the order.
  engine.RunSeconds(8.0);
  EXPECT_TRUE(worker->Working());
  EXPECT_FALSE(worker->GoingToWork || worker->moving || worker->running);
  EXPECT_TRUE(Inside(worker));
  // A default time point means that no shift has started, so any other value shows the start was
  // stamped on arrival.
  EXPECT_NE(worker->startWorkingTime, CitizenStats::Clock::time_point{});
  // Going inside must also take the worker off the list of citizens outside, besides hiding the
  // figure.
  EXPECT_TRUE(std::none_of(citizens->citizensOutside.begin(), citizens->citizensOutside.end(),
                           [worker](const auto& c) { return c.get() == worker; }));

  citizens->SingleCitizenExitBuilding(worker);
  EXPECT_FALSE(worker->Working());
  EXPECT_TRUE(worker->agent->enabled());
  EXPECT_TRUE(worker->transform()->GetChild(0)->gameObject()->activeSelf());
}

TEST_F(Orders, AnUnreachableWorkplaceCostsTheJobAndTheSelectedCitizenIsTold) {
  struct Case {
    const char* where;
    engine::Vector3 entrance;
    bool selected;
  };
  const Case cases[] = {
      {"in the middle of the pond", {10, 0, 0}, true},
      {"inside the walled meadow", {15, 0, 18}, false},
  };
  // Both cases share one scene, so the id moves on: worker 2 with building 12, then worker 3 with
  // building 13.
  int id = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // Drops the advice of the case before; otherwise the second case, which expects none, would
    // find the first one's message.
    ui->hudCalls.clear();
    BuildingStats* farm = Building(10 + id, c.entrance);
    CitizenStats* worker = Walker(id);
    // The second case never selects its own worker, which is what its empty advice list depends
    // on.
    if (c.selected) citizens->selectedcitizen = worker;
    engine.RunFrames(1);
    citizens->CitizenGoToWork(worker, farm->gameObject());
    engine.RunSeconds(3.0);
    EXPECT_FALSE(worker->moving) << "the monitor gave up";
    EXPECT_EQ(worker->WorkBuilding(), 0);
    EXPECT_FALSE(worker->GoingToWork || worker->Working());
    EXPECT_FALSE(Holds(farm->workers, id));
    EXPECT_EQ(Advice(), c.selected ? std::vector<std::string>{AdviceOf("CITIZEN_CANT_REACH_WORKPLACE")}
                                   : std::vector<std::string>{});
    ++id;
  }
}

TEST_F(Orders, AJoblessCitizenSheltersInTheNearestFreeBedOrTurnsFighterWithNoBuildingNear) {
  CitizenStats* fighter = Walker(2);
  engine.RunFrames(1);
  // Given before any building exists, so the search finds nothing and the citizen takes up
  // fighting instead.
  citizens->CitizenGoToShelter(fighter);
  EXPECT_TRUE(fighter->combatAttitude && fighter->Fighting) << "no building within 1000";

  BuildingStats* nearFull = Building(5, {-18, 0, -20});
  // Ten sheltering ids fill the nearest building, so the search has to pass over it and choose
  // building 6.
  for (int other = 100; other < 110; ++other) nearFull->ShelterMe(other);
  BuildingStats* next = Building(6, {-10, 0, -20});
  BuildingStats* far = Building(7, {20, 0, -20});
  CitizenStats* jobless = Walker(3);
  CitizenStats* employed = Walker(4);
  // Only the citizen's own number is set and the building hires nobody: having a job number is
  // enough to be refused shelter.
  employed->SetWorkBuilding(7);
  engine.RunFrames(1);
  citizens->CitizenGoToShelter(jobless);
  citizens->CitizenGoToShelter(employed);
  EXPECT_EQ(jobless->ShelterBuilding(), 6) << "the nearest is full: the next one";
  EXPECT_TRUE(jobless->GoingToShelter);
  EXPECT_FALSE(employed->GoingToShelter) << "a citizen with a job is not sent";
  (void)far;

  engine.RunSeconds(8.0);
  EXPECT_TRUE(jobless->Sheltering());
  EXPECT_TRUE(Holds(next->Users, 3)) << "the bed is taken on arrival";
  EXPECT_TRUE(Inside(jobless));
}

TEST_F(Orders, AUnitOffTheGroundOrUnderThePlayersOrdersIsNotSentAnywhere) {
  CitizenStats* ordered = Walker(2);
  CitizenStats* inside = Walker(3);
  engine.RunFrames(1);
  ordered->playerControl = true;
  // Switching the agent off stands for being off the ground, the same state that Inside looks for.
  inside->agent->SetEnabled(false);
  citizens->CitizenToDestination(ordered, {0, 0, -20});
  citizens->CitizenToDestination(inside, {0, 0, -20});
  EXPECT_FALSE(ordered->moving || inside->moving);

  CitizenStats* walker = Walker(4);
  // Marked as working without any building, to show that a plain destination order ends the work
  // before the walk begins.
  walker->SetWorking(true);
  engine.RunFrames(1);
  citizens->CitizenToDestination(walker, {-20, 0, -10});
  EXPECT_FALSE(walker->Working()) << "a citizen comes out first";
  EXPECT_TRUE(walker->moving);
  engine.RunSeconds(5.0);
  EXPECT_LT(nav_test::NavTest::Flat(walker->transform()->position(), {-20, 0, -10}), 0.6f);
  EXPECT_FALSE(walker->moving);
}

}  // namespace

// The kill button on a selected citizen who has died meanwhile, while it falls and once it is put away:
// it is not killed or counted again, and nothing is logged as failed.
TEST_F(Orders, TheKillButtonOnASelectedCitizenAlreadyDeadDoesNothing) {
  // One second finds the body still falling, eight finds it put away. Each pass uses a new walker,
  // id 2 and then 3, since the first is dead by the second pass.
  for (double wait : {1.0, 8.0}) {
    CitizenStats* walker = Walker(wait < 2.0 ? 2 : 3);
    engine.RunFrames(1);
    citizens->selectedcitizen = walker;
    walker->SetHP(0);
    walker->DieNow();
    engine.RunSeconds(wait);
    // Taken after the death, so that death is already in the number and only a second count by the
    // button could change it. The log capture starts here for the same reason.
    const int killed = kingdom->ledger.citizensKilled;
    engine::LogCapture log;
    citizens->player.KillSelectedCitizen();
    engine.RunFrames(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "after " << wait << " s:\n" << log.Text();
    EXPECT_EQ(kingdom->ledger.citizensKilled, killed) << "after " << wait << " s";
  }
}
