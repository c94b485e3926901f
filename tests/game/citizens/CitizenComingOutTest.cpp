#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/citizens/CitizenStats.h"
#include "game/data/tables/Playerbuildings.h"
#include "tests/game/citizens/CitizenGround.h"

namespace {

using SQL::Tablas::Playerbuildings;
using SQL::Tablas::Playercitizens;

// Citizens who go into a building and must come out of it again, seen and walking: at a wave's start and
// end, when they change attitude, when they die and when their building is removed.
class ComingOut : public citizentest::CitizenGround {
 protected:
  // The slot holds the rows a test writes, nothing else.
  void SetUp() override {
    CitizenGround::SetUp();
    if (HasFatalFailure()) return;
    database->ResetTable("Playercitizens");
    database->ResetTable("Playerbuildings");
  }
  static bool Holds(const std::vector<int>& slots, int id) {
    return std::find(slots.begin(), slots.end(), id) != slots.end();
  }
  bool Listed(const CitizenStats* c) const {
    return std::any_of(citizens->citizensOutside.begin(), citizens->citizensOutside.end(),
                       [c](const auto& o) { return o.get() == c; });
  }
  // Out of sight, off the ground.
  static bool Inside(const CitizenStats* c) {
    return !c->agent->enabled() && !c->transform()->GetChild(0)->gameObject()->activeSelf() &&
           !c->transform()->GetChild(1)->gameObject()->activeSelf();
  }
  // Seen, on the ground, listed outside.
  bool Outside(const CitizenStats* c) const {
    const auto* collider = c->GetComponent<engine::Collider>();
    return c->agent->enabled() && c->transform()->GetChild(0)->gameObject()->activeSelf() &&
           c->transform()->GetChild(1)->gameObject()->activeSelf() && collider && collider->enabled() &&
           Listed(c) && !c->Working() && !c->Sheltering();
  }
  // A citizen walked into `building` as its worker or as a sheltered one.
  CitizenStats* InsideAt(int id, BuildingStats* building, bool shelter) {
    CitizenStats* c = Walker(id, {-20, 0, -20 + 2.0f * static_cast<float>(id)});
    engine.RunFrames(1);
    if (shelter)
      citizens->CitizenGoToShelter(c);
    else
      citizens->CitizenGoToWork(c, building->gameObject());
    engine.RunSeconds(8.0);
    EXPECT_TRUE(Inside(c)) << "citizen " << id << " went in";
    return c;
  }
  // The building's row, in the slot and in the registry's list.
  void SaveBuilding(BuildingStats* building) {
    Playerbuildings row;
    row.Id = building->id;
    row.Buildingkind = building->buldingKind;
    data->InsertBuilding(row);
    buildings->buildingData.push_back(row);
  }
  Playerbuildings SavedBuilding(int id) const {
    for (const auto& row : database->GetTable<Playerbuildings>("Playerbuildings"))
      if (row.Id == id) return row;
    ADD_FAILURE() << "no row for building " << id;
    return {};
  }
  Playercitizens SavedCitizen(int id) const {
    for (const auto& row : database->GetTable<Playercitizens>("Playercitizens"))
      if (row.Id == id) return row;
    ADD_FAILURE() << "no row for citizen " << id;
    return {};
  }
  // The citizen's row in the slot too.
  void SaveCitizen(CitizenStats* c) {
    data->InsertCitizen(citizens->PrepareDataCitizen(*c));
  }
};

// Every way a wave brings a citizen out of its building: the figure is shown, walks, is listed outside
// for the enemies to find, and a shelter's bed is free again.
TEST_F(ComingOut, AlertCalmDownAndAttitudeBringTheCitizenOutSeenAndWalkingAndFreeItsBed) {
  struct Case {
    const char* what;
    bool shelter;
    bool combatant;
    std::function<void(CitizenStats&)> out;
  };
  const Case cases[] = {
      {"a combatant alerted at work", false, true, [](CitizenStats& c) { c.Alert(); }},
      {"a sheltered citizen calmed down", true, false, [](CitizenStats& c) { c.CalmDown(); }},
      {"a sheltered fighter turning combatant", true, false,
       [](CitizenStats& c) {
         c.Fighting = true;
         c.ChangeAttitude();
       }},
      {"a working fighter turning combatant", false, false,
       [](CitizenStats& c) {
         c.Fighting = true;
         c.ChangeAttitude();
       }},
  };
  int id = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BuildingStats* building = Building(10 + id, {-10, 0, -20 + 3.0f * static_cast<float>(id)});
    engine.RunFrames(1);
    CitizenStats* citizen = InsideAt(id, building, c.shelter);
    ASSERT_TRUE(c.shelter ? citizen->Sheltering() : citizen->Working());
    // A shelter is the nearest building with a bed free, maybe an earlier case's.
    if (c.shelter) building = buildings->TryGetBuildingById(citizen->ShelterBuilding());
    ASSERT_NE(building, nullptr);
    ASSERT_TRUE(Holds(c.shelter ? building->Users : building->workers, id));
    citizen->combatAttitude = c.combatant;

    c.out(*citizen);
    EXPECT_TRUE(Outside(citizen));
    if (c.shelter) {
      EXPECT_FALSE(Holds(building->Users, id)) << "the bed is free";
      EXPECT_EQ(citizen->ShelterBuilding(), 0);
    }
    const engine::Vector3 from = citizen->transform()->position();
    citizens->CitizenToDestination(citizen, {-20, 0, 10});
    engine.RunSeconds(2.0);
    EXPECT_GT(engine::Vector3::Distance(citizen->transform()->position(), from), 1.0f) << "it walks";
    ++id;
  }
}

// Beds taken in one wave are free for the next one: ten citizens shelter in a building, the wave ends,
// and the next wave's jobless find every bed free.
TEST_F(ComingOut, EveryBedOfAShelterIsFreeAgainWhenTheWaveEnds) {
  BuildingStats* shelter = Building(5, {-10, 0, -20});
  engine.RunFrames(1);
  std::vector<CitizenStats*> sheltered;
  for (int id = 2; id < 12; ++id) {
    CitizenStats* c = Walker(id, {-20 + static_cast<float>(id), 0, -22});
    engine.RunFrames(1);
    citizens->CitizenGoToShelter(c);
    sheltered.push_back(c);
  }
  engine.RunSeconds(10.0);
  ASSERT_TRUE(std::all_of(sheltered.begin(), sheltered.end(), [](const CitizenStats* c) { return c->Sheltering(); }));
  ASSERT_EQ(std::count(shelter->Users.begin(), shelter->Users.end(), 0), 0) << "every bed taken";
  citizens->GeneralCalm();
  EXPECT_EQ(std::count(shelter->Users.begin(), shelter->Users.end(), 0), 10) << "every bed free";
  for (const CitizenStats* c : sheltered) EXPECT_TRUE(Outside(c)) << c->Id();
}

// A death gives up the job and the bed: the worker slot and the shelter slot are free, the building no
// longer keeps a dead worker, and the citizen's and the building's rows say so at once.
TEST_F(ComingOut, ADeathFiresTheWorkerFreesItsBedAndWritesTheRowsAtOnce) {
  BuildingStats* farm = Building(6, {-10, 0, -20});
  BuildingStats* shelter = Building(7, {-10, 0, -5});
  SaveBuilding(farm);
  SaveBuilding(shelter);
  engine.RunFrames(1);
  CitizenStats* worker = InsideAt(2, farm, false);
  CitizenStats* jobless = InsideAt(3, shelter, true);
  for (CitizenStats* c : {worker, jobless}) SaveCitizen(c);
  buildings->UpdateBuildingInfo(*farm);
  ASSERT_EQ(SavedBuilding(6).Worker1, 2);

  for (CitizenStats* c : {worker, jobless}) {
    c->SetHP(0);
    c->DieNow();
  }
  engine.RunFrames(1);
  EXPECT_FALSE(Holds(farm->workers, 2)) << "fired";
  EXPECT_FALSE(Holds(shelter->Users, 3)) << "its bed free";
  EXPECT_FALSE(farm->ledger.Staffed()) << "no production for a dead worker";
  EXPECT_EQ(SavedBuilding(6).Worker1, 0);
  const Playercitizens dead = SavedCitizen(2);
  EXPECT_TRUE(dead.Dead);
  EXPECT_EQ(dead.Workbuilding, 0);
  const CitizenStats* copy = citizens->GetCitizenById(2);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->WorkBuilding(), 0);
  EXPECT_EQ(citizens->GetCitizenById(3)->ShelterBuilding(), 0);
}

// A citizen who dies on its way to a spare-time spot, or standing there, gives the spot back: a spot is
// refused only to the living who stand at it.
TEST_F(ComingOut, ACitizenWhoDiesGivesItsSpareTimeSpotBack) {
  auto* spots = engine::GameObject::Create("SpareDestinations")->transform();
  engine::GameObject::Create("Spot", spots)->transform()->SetPosition({-20, 0, 10});
  citizens->DestinationArray = spots;
  citizens->spare.DestinationArray = spots;
  citizens->spare.SpareDestinationCrowd.assign(1, 0);
  CitizenStats* walker = Walker(2);
  engine.RunFrames(1);
  citizens->spare.SelectRandomSpareDestination(*walker);
  ASSERT_EQ(citizens->spare.SpareDestinationCrowd[0], 1);
  walker->SetHP(0);
  walker->DieNow();
  EXPECT_EQ(citizens->spare.SpareDestinationCrowd[0], 0);
}

// Removing a building brings everyone inside it out, seen and walking, and leaves no row naming it: its
// workers and sheltered citizens, a citizen that names it as its workplace without holding a slot, and a
// dead citizen's row (building ids are reused, so such a name would attach to another building later).
TEST_F(ComingOut, RemovingABuildingBringsItsPeopleOutAndLeavesNoRowNamingIt) {
  BuildingStats* farm = Building(6, {-10, 0, -20});
  SaveBuilding(farm);
  engine.RunFrames(1);
  CitizenStats* first = InsideAt(2, farm, false);
  CitizenStats* second = InsideAt(3, farm, false);
  CitizenStats* sheltered = InsideAt(4, farm, true);
  CitizenStats* unlisted = Walker(5, {-20, 0, 0});
  unlisted->SetWorkBuilding(6);
  sheltered->SetHouseBuilding(6);
  Playercitizens deadRow;
  deadRow.Id = 9;
  deadRow.Dead = true;
  deadRow.Workbuilding = 6;
  citizens->citizenData->push_back(deadRow);
  data->InsertCitizen(deadRow);
  for (CitizenStats* c : {first, second, sheltered, unlisted}) SaveCitizen(c);
  engine.RunFrames(1);

  buildings->SetSelectedBuilding(farm);
  buildings->DeletePlayerBuilding();
  engine.RunFrames(1);
  for (CitizenStats* c : {first, second, sheltered}) {
    SCOPED_TRACE(c->Id());
    EXPECT_TRUE(Outside(c));
    EXPECT_EQ(c->WorkBuilding(), 0);
    EXPECT_EQ(c->ShelterBuilding(), 0);
  }
  for (int id : {2, 3, 5, 9}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(SavedCitizen(id).Workbuilding, 0);
    const auto row = std::find_if(citizens->citizenData->begin(), citizens->citizenData->end(),
                                  [id](const auto& r) { return r.Id == id; });
    ASSERT_NE(row, citizens->citizenData->end());
    EXPECT_EQ(row->Workbuilding, 0);
  }
  EXPECT_EQ(SavedCitizen(4).Housebuilding, 0) << "nor its house";
  EXPECT_EQ(unlisted->WorkBuilding(), 0);
  const engine::Vector3 from = first->transform()->position();
  citizens->CitizenToDestination(first, {-20, 0, 10});
  engine.RunSeconds(2.0);
  EXPECT_GT(engine::Vector3::Distance(first->transform()->position(), from), 1.0f) << "it walks";
}

// A hire and a job given up are written whole: the citizen's row and the building's slot together, so a
// game killed after it never keeps one without the other.
TEST_F(ComingOut, AHireAndAJobGivenUpWriteTheCitizenAndTheBuildingTogether) {
  BuildingStats* farm = Building(6, {-10, 0, -20});
  BuildingStats* lake = Building(7, {10, 0, 0});  // its entrance in the pond
  SaveBuilding(farm);
  SaveBuilding(lake);
  CitizenStats* worker = Walker(2);
  CitizenStats* stranded = Walker(3);
  for (CitizenStats* c : {worker, stranded}) SaveCitizen(c);
  engine.RunFrames(1);
  citizens->CitizenGoToWork(worker, farm->gameObject());
  citizens->CitizenGoToWork(stranded, lake->gameObject());
  EXPECT_EQ(SavedCitizen(2).Workbuilding, 6);
  EXPECT_EQ(SavedBuilding(6).Worker1, 2) << "the slot written with the hire";
  EXPECT_EQ(SavedBuilding(7).Worker1, 3);
  engine.RunSeconds(3.0);
  ASSERT_EQ(stranded->WorkBuilding(), 0) << "it gave up the lake farm";
  EXPECT_EQ(SavedBuilding(7).Worker1, 0);
  EXPECT_EQ(SavedCitizen(3).Workbuilding, 0) << "its row written with the slot";
}

}  // namespace
