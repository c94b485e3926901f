/*
 * Drives the building controller through its player actions: pricing and buying a level, training
 * workers, removing a building, showing minimap icons and selecting. A typical test loads rows
 * with LoadBuildings, selects a building, calls the action and compares the live objects with the
 * expected figures. The tests that also read back the saved tables first call HandOverAndStart and
 * run two frames. Resource amounts are set by hand after loading, so the sums do not depend on
 * what the load added.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "game/kingdom/BuildingController.h"
#include "game/kingdom/BuildingSkill.h"
#include "tests/game/kingdom/BuildingScene.h"

namespace {

using kingdomtest::BuildingScene;

// The price is the base plus a tenth of the base for the next level's number, not compounded: from
// level 1, 100 wood becomes 100 + 2 x 10 = 120, and from level 8 it becomes 100 + 9 x 10 = 190.
// Resource 1 is wood and 2 is stone; 3 and 4 are given no price here and cost 0.
TEST_F(BuildingScene, LevelUpPricesGrowTenPercentPerLevel) {
  BuildingStats stats;
  stats.SetName("BUILDING_NONE");  // no game-data row: the building's own prices
  stats.woodRequired = 100;
  stats.stoneRequired = 50;
  struct Case {
    int level, wood, stone;
  } cases[] = {{1, 120, 60}, {2, 130, 65}, {8, 190, 95}};
  for (const auto& c : cases) {
    stats.ledger.level = c.level;
    EXPECT_EQ(buildings->GetResourceRequiredToLevelUp(1, stats), c.wood) << c.level;
    EXPECT_EQ(buildings->GetResourceRequiredToLevelUp(2, stats), c.stone) << c.level;
    EXPECT_EQ(buildings->GetResourceRequiredToLevelUp(3, stats), 0);
    EXPECT_EQ(buildings->GetResourceRequiredToLevelUp(4, stats), 0);
  }
  // The gain is about a tenth in whole numbers: 2 for 25 and 1 for 7. A value of 0 gains nothing,
  // so levelling does not give a building something it lacks.
  EXPECT_EQ(BuildingController::LevelUpGain(25), 2);
  EXPECT_EQ(BuildingController::LevelUpGain(7), 1);
  EXPECT_EQ(BuildingController::LevelUpGain(0), 0);
}

TEST_F(BuildingScene, ALevelUpIsPaidAndWrittenAtOnce) {
  HandOverAndStart();
  engine.RunFrames(2);
  auto rows = Slot({Row(5, 3, 1)});
  // LoadBuildings gets its rows straight from the test, so the row is also put in the slot's
  // table, where the level-up's write is looked for later.
  data->InsertBuilding(rows[2]);
  buildings->LoadBuildings(rows);
  BuildingStats* house = buildings->TryGetBuildingById(5);
  ASSERT_NE(house, nullptr);
  buildings->selectedBuilding = house;
  // Far above the amounts used, so that a storage limit plays no part in the figures.
  kingdom->ledger.storage = 10'000;
  kingdom->ledger.wood = 20;
  kingdom->ledger.stone = 100;
  kingdom->ledger.housing = 6;

  buildings->LevelUpBuilding();
  EXPECT_EQ(house->Level(), 1) << "24 wood needed";
  ASSERT_FALSE(Advice().empty());

  // Only wood is topped up. Stone still stands at 100, so the 88 below (100 - 12) also shows that
  // the refused attempt took none.
  kingdom->ledger.wood = 100;
  buildings->LevelUpBuilding();
  EXPECT_EQ(house->Level(), 2);
  EXPECT_EQ(house->Housing(), 7);
  EXPECT_EQ(kingdom->ledger.housing, 7);
  EXPECT_EQ(kingdom->ledger.wood, 76);
  EXPECT_EQ(kingdom->ledger.stone, 88);
  const auto saved = database->GetTable<SQL::Tablas::Playerbuildings>("Playerbuildings");
  // The two reserved rows and the house: the level-up changes its row and adds no second one.
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved[2].Level, 2) << "the row is written with the level-up";
  EXPECT_EQ(SavedKingdom().Wood, 76) << "and the kingdom's row with it";

  // The next level costs 1.3 times the base against 1.2 before, about 26 wood, and 76 is left. The
  // price is covered, so it is the cap that stops this one.
  buildings->BuildingsLevelCap = 2;
  buildings->LevelUpBuilding();
  EXPECT_EQ(house->Level(), 2) << "at the cap nothing changes";
}

// Three workers, of whom one can learn: Ada is at level 10 with 95 farming, Bert is already at
// level 100, and Cid already has 100 farming. Neither of the last two adds to the cost or changes.
TEST_F(BuildingScene, TrainingCountsOnlyWorkersThatCanStillLearn) {
  HandOverAndStart();
  engine.RunFrames(2);
  buildings->LoadBuildings(Slot({Row(5, 4, 1)}));
  BuildingStats* farm = buildings->TryGetBuildingById(5);
  ASSERT_NE(farm, nullptr);
  farm->SetSkillRelatedToBuilding();
  ASSERT_EQ(farm->skilltotrain, static_cast<int>(BuildingSkill::Farming));
  CitizenStats* keen = AddCitizen(21, "Farmer", "Ada", 10);
  keen->unit.farming = 95;
  CitizenStats* old = AddCitizen(22, "Farmer", "Bert", 100);
  old->unit.farming = 20;
  CitizenStats* master = AddCitizen(23, "Farmer", "Cid", 5);
  master->unit.farming = 100;
  for (CitizenStats* c : {keen, old, master}) citizens->AddCitizenInfo(*c);
  farm->HireMe(21);
  farm->HireMe(22);
  farm->HireMe(23);
  buildings->selectedBuilding = farm;
  // 95 x 0.3 is 28.5 and counts as 28, so the cost is a whole 40.
  const int cost = 28 + 2 + 10;  // 95 x 0.3, 10 x 0.2, 10
  EXPECT_EQ(buildings->GetWorkersTrainingCost(), cost);
  kingdom->ledger.storage = 10'000;
  // One gold short trains nobody; the exact cost is enough and leaves 0.
  kingdom->ledger.gold = cost - 1;
  buildings->TrainWorkers();
  EXPECT_EQ(keen->unit.farming, 95);
  kingdom->ledger.gold = cost;
  buildings->TrainWorkers();
  // The limit of 100 decides who may train and does not cap the result, so 95 + 10 ends at 105.
  EXPECT_EQ(keen->unit.farming, 105);
  EXPECT_EQ(old->unit.farming, 20) << "a level-100 worker does not train";
  EXPECT_EQ(master->unit.farming, 100);
  EXPECT_EQ(kingdom->ledger.gold, 0);
  // The entry is 0 and not the citizen's id 21: Ada was the first one hired.
  EXPECT_EQ(farm->workersTraining, (std::vector<int>{0}));
  // Stays -1 if the table has no row for citizen 21, so an absent row fails the check.
  int savedFarming = -1;
  for (const auto& row : database->GetTable<SQL::Tablas::Playercitizens>("Playercitizens"))
    if (row.Id == 21) savedFarming = row.Farming;
  EXPECT_EQ(savedFarming, 105) << "the trained citizen's row is written at once";
  EXPECT_EQ(SavedKingdom().Gold, 0) << "and the gold spent on it with it";
}

}  // namespace

namespace {

using kingdomtest::BuildingScene;

// Removing a farm: the workers inside in slots 0, 2 and 5 leave by exits 0, 2 and 5, the one on its
// way stops, the sheltered one leaves by its bed's exit; the farm's row goes, and the kingdom's row
// and every citizen's row it touched are written with it; the effect shows for 4 s.
TEST_F(BuildingScene, RemovalSendsCitizensOutByTheirSlotsAndWritesEveryRowTogether) {
  HandOverAndStart();
  engine.RunFrames(2);
  auto rows = Slot({Row(5, 4, 1, 20, 0)});
  data->InsertBuilding(rows[2]);
  buildings->LoadBuildings(rows);
  BuildingStats* farm = buildings->TryGetBuildingById(5);
  ASSERT_NE(farm, nullptr);
  engine::GameObject* exits = engine::GameObject::Create("SpawningArray");
  // Exit s stands s units along x from the array, so a citizen's final position tells which exit
  // was used.
  for (int s = 0; s < 10; ++s)
    engine::GameObject::Create("Exit" + std::to_string(s), exits->transform())
        ->transform()
        ->SetLocalPosition({static_cast<float>(s), 0, 0});
  buildings->SpawningArray = exits;
  engine::GameObject* effect = engine::GameObject::Create("DestroyParticles");
  // Starts switched off, so finding it active later shows that the removal turned it on.
  effect->SetActive(false);
  buildings->DestroyParticles = effect;

  struct Citizen {
    int id, slot;
    bool inside, sheltered;
  } crew[] = {{31, 0, true, false}, {32, 2, true, false}, {33, 5, true, false}, {34, 1, false, false},
              {35, 3, true, true}};
  std::vector<CitizenStats*> citizensOf;
  for (const Citizen& c : crew) {
    CitizenStats* citizen = AddCitizen(c.id, "Farmer");
    citizens->AddCitizenInfo(*citizen);
    citizensOf.push_back(citizen);
    // Workers and sheltered citizens sit in separate slot lists of the ledger. Citizen 35 goes
    // into users at slot 3, the others into workers.
    if (c.sheltered) {
      farm->ledger.users[c.slot] = c.id;
      citizen->SetShelterBuilding(5);
      citizen->SetSheltering(true);
    } else {
      farm->ledger.workers[c.slot] = c.id;
      citizen->SetWorkBuilding(5);
      if (c.inside)
        citizen->SetWorking(true);
      else
        citizen->GoingToWork = true;
    }
    citizens->UpdateCitizenInfo(*citizen);  // the slot's rows say where they work
  }
  const auto before = database->GetTable<SQL::Tablas::Playercitizens>("Playercitizens");
  // Makes sure the saved rows name the farm beforehand; otherwise the zeros checked after the
  // removal would prove nothing.
  ASSERT_TRUE(std::any_of(before.begin(), before.end(), [](const auto& r) { return r.Id == 31 && r.Workbuilding == 5; }));
  kingdom->ledger.storage = 10'000;
  kingdom->ledger.housing = 10;
  // The removal takes the building's own housing off the kingdom's: 10 - 4 = 6.
  farm->ledger.housing = 4;
  buildings->SetSelectedBuilding(farm);

  buildings->DeletePlayerBuilding();
  // The farm's object outlives the removal, switched off, so its entrance can still be read.
  // Citizen 32 in slot 2 should then stand 2 units along x from that door, although the test
  // itself never moves the exits there.
  const engine::Vector3 door = farm->entrance->position();
  for (std::size_t i = 0; i < std::size(crew); ++i) {
    SCOPED_TRACE(crew[i].id);
    CitizenStats* c = citizensOf[i];
    EXPECT_EQ(c->WorkBuilding(), 0);
    EXPECT_EQ(c->ShelterBuilding(), 0);
    EXPECT_FALSE(c->Working() || c->Sheltering() || c->GoingToWork);
    // Citizen 34 was still on the way, so no exit is expected, only that the walk to work ends.
    if (crew[i].inside) {
      EXPECT_EQ(c->transform()->position(), door + engine::Vector3(crew[i].slot, 0, 0));
    }
  }
  EXPECT_EQ(buildings->TryGetBuildingById(5), nullptr);
  EXPECT_EQ(buildings->selectedBuilding.get(), nullptr) << "the removal clears the selection";
  EXPECT_FALSE(farm->gameObject()->activeSelf());
  EXPECT_EQ(kingdom->ledger.housing, 6);
  const auto saved = database->GetTable<SQL::Tablas::Playerbuildings>("Playerbuildings");
  EXPECT_TRUE(std::none_of(saved.begin(), saved.end(), [](const auto& r) { return r.Id == 5; }));
  EXPECT_EQ(SavedKingdom().Housing, 6);
  // Counts the rows checked, so that a lost citizen row cannot pass unnoticed.
  int rowsOut = 0;
  for (const auto& row : database->GetTable<SQL::Tablas::Playercitizens>("Playercitizens"))
    if (row.Id >= 31 && row.Id <= 35) {
      EXPECT_EQ(row.Workbuilding, 0) << row.Id;
      ++rowsOut;
    }
  EXPECT_EQ(rowsOut, 5);
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_EQ(effect->transform()->position(), farm->transform()->position());
  // At 0.25 s a frame the effect's 4 s take about 16 frames. The state is checked again afterwards
  // because RunUntil can also stop at its bound.
  engine.SetFrameStep(0.25);
  engine.RunUntil([&] { return !effect->activeSelf(); }, 100);
  EXPECT_FALSE(effect->activeSelf());
}

}  // namespace

namespace {

using kingdomtest::BuildingScene;

// Removing the field at 59 units takes back the food it gave its farm and leaves the registry; it
// sends nobody out and takes no housing (a decoration has none).
TEST_F(BuildingScene, RemovingAFieldTakesBackItsFarmBonus) {
  // The farm has 12 food, 1 more for its level and 1 from the field. Taking the field away must
  // leave 13, so the level's share stays.
  buildings->LoadBuildings(Slot({Row(5, 4, 1, 0, 0), Row(6, 121, 1, 59, 0)}));
  BuildingStats* farm = buildings->TryGetBuildingById(5);
  ASSERT_NE(farm, nullptr);
  ASSERT_EQ(farm->ledger.food, 12 + 1 + 1) << "base, one step at level 1, the field";
  buildings->SetSelectedBuilding(buildings->TryGetBuildingById(6));
  buildings->DeletePlayerBuilding();
  EXPECT_EQ(farm->ledger.food, 12 + 1);
  EXPECT_EQ(buildings->TryGetBuildingById(6), nullptr);
  EXPECT_TRUE(buildings->vegetableFields.empty());
}

// Minimap icons: one per building that is not a decoration, by the English name of its kind, taken
// at load; switched off they go back to their pool, switched on they come again. Selecting a building
// takes the player's hand off the selected citizen and outlines the building.
TEST_F(BuildingScene, MinimapIconsAndSelection) {
  engine::GameObject* iconsObject = engine::GameObject::Create("BuildingIcons");
  iconsObject->SetActive(false);
  auto* icons = iconsObject->AddComponent<PoolingSystem>();
  for (const char* name : {"House", "Farm"}) {
    engine::GameObject* icon = engine::GameObject::Create(name);
    icon->SetActive(false);
    icons->poolingItems.push_back({icon, 1});
  }
  iconsObject->SetActive(true);
  buildings->BuildingIcons = icons;
  engine.RunFrames(1);
  // A house, a farm and a field; the icon pool above has nothing for the field, which must not ask
  // for one.
  buildings->LoadBuildings(Slot({Row(5, 3, 1, 10, 0), Row(6, 4, 1, 30, 0), Row(7, 121, 1, 50, 0)}));
  BuildingStats* house = buildings->TryGetBuildingById(5);
  ASSERT_TRUE(house->Marker);
  // Tests that the name begins with "House", so a pooled copy may carry a suffix.
  EXPECT_EQ(house->Marker->name().rfind("House", 0), 0u) << house->Marker->name();
  EXPECT_EQ(house->Marker->transform()->position(), house->transform()->position());
  EXPECT_TRUE(buildings->TryGetBuildingById(6)->Marker);
  EXPECT_FALSE(buildings->TryGetBuildingById(7)->Marker) << "a field has no icon";

  // Kept apart because switching the markers off clears Marker, and the icon itself has to be
  // checked after that.
  engine::GameObject* icon = house->Marker.get();
  buildings->ChangeBuildingMinimapMarkers(false);
  EXPECT_FALSE(house->Marker);
  EXPECT_FALSE(icon->activeSelf());
  buildings->ChangeBuildingMinimapMarkers(true);
  EXPECT_TRUE(house->Marker);

  CitizenStats* walker = AddCitizen(40, "Farmer");
  walker->playerControl = true;
  citizens->selectedcitizen = walker;
  buildings->SetSelectedBuilding(house);
  EXPECT_FALSE(walker->playerControl);
  EXPECT_FALSE(citizens->selectedcitizen);
  EXPECT_EQ(buildings->SelectedBuilding(), house);
  // Selecting null drops the selection and hides the outline. The recorded calls must be exactly
  // one outline, by building id, and then one hide.
  buildings->SetSelectedBuilding(nullptr);
  EXPECT_EQ(Calls("Outliner."), (std::vector<std::string>{"Outliner.OutlineBuilding(5)", "Outliner.HideOutline()"}));
}

}  // namespace
