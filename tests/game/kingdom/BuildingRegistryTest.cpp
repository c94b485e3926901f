#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "game/data/tables/Buildings.h"
#include "game/kingdom/BuildingController.h"
#include "tests/game/kingdom/BuildingScene.h"

namespace {

using kingdomtest::BuildingScene;

// A saved building's rates follow base + step x level, its housing and storage the level-ups it had.
TEST(BuildingRegistry, ARowFillsItsBuildingByItsLevel) {
  SQL::Tablas::Buildings base;
  base.Name = "BUILDING_TEST";
  base.Food = 25;
  base.Wood = 5;
  base.Gold = -4;
  base.Housing = 25;
  base.Storage = 7;
  base.WoodRequired = 100;
  SQL::Tablas::Playerbuildings row;
  row.Id = 9;
  row.Buildingkind = 4;
  row.Level = 3;
  row.Worker2 = 44;
  row.User1 = 12;
  BuildingStats stats;
  stats.ledger.overTime[BuildingLedger::Food] = 50.0f;  // left from an earlier use of the pooled object
  BuildingController::FillFromRow(stats, row, base);
  const BuildingLedger& l = stats.ledger;
  EXPECT_EQ(l.food, 31);
  EXPECT_EQ(l.wood, 8);
  EXPECT_EQ(l.gold, -1);
  EXPECT_EQ(l.stone, 0);
  EXPECT_EQ(l.housing, 29) << "25, +2 at level 2, +2 at level 3";
  EXPECT_EQ(l.storage, 9) << "7, +1, +1";
  EXPECT_EQ(l.workers[1], 44);
  EXPECT_EQ(l.users[0], 0) << "shelter slots are not restored from the row";
  EXPECT_EQ(l.overTime[BuildingLedger::Food], 0.0f);
  EXPECT_EQ(stats.woodRequired, 100);
  EXPECT_EQ(stats.workers.size(), 10u);
}

TEST_F(BuildingScene, LoadingRaisesBothEventsOnceWhenEveryRowHasSpawnedOrFailed) {
  engine::LogCapture log;
  buildings->LoadBuildings(Slot({Row(5, 4, 3, 10, 0), Row(6, 999, 1), Row(7, 3, 2, 0, 30), Row(8, 7, 1)}));
  EXPECT_EQ(events, (std::vector<std::string>{"FinishLoadingBuildings", "CheckBuildingObjectives"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Building 6")) << "the unknown kind is named";
  ASSERT_EQ(buildings->bStatsList.size(), 3u);
  BuildingStats* farm = buildings->TryGetBuildingById(5);
  ASSERT_NE(farm, nullptr);
  EXPECT_EQ(farm->ledger.food, 12 + 1 * 3);
  EXPECT_EQ(farm->Name(), "BUILDING_FARM");
  EXPECT_FLOAT_EQ(farm->transform()->position().x, 10.0f);
  BuildingStats* house = buildings->TryGetBuildingById(7);
  ASSERT_NE(house, nullptr);
  EXPECT_EQ(house->Housing(), 7) << "6 and one level-up";
  EXPECT_EQ(buildings->TryGetBuildingById(6), nullptr);
  EXPECT_EQ(buildings->GetBuildingById(6), buildings->bStatsList.front().get()) << "the registry's old answer";
  EXPECT_EQ(buildings->GetBuildingCountByKind(4), 1);
  EXPECT_EQ(buildings->GetBuildingByKind(7)->id, 8);

  // A second chain of the same scene does not raise them again from a late callback.
  events.clear();
  buildings->LoadBuildings(Slot({}));
  EXPECT_EQ(events, (std::vector<std::string>{"FinishLoadingBuildings", "CheckBuildingObjectives"}))
      << "a slot with only the reserved rows finishes at once";
}

TEST_F(BuildingScene, FieldsRaiseFarmsInRangeWhicheverComesSecond) {
  buildings->LoadBuildings(Slot({Row(5, 4, 1, 0, 0), Row(6, 121, 1, 59, 0), Row(7, 121, 1, 61, 0),
                                 Row(8, 4, 1, 0, 118)}));
  ASSERT_EQ(buildings->bStatsList.size(), 4u);
  EXPECT_EQ(buildings->TryGetBuildingById(5)->ledger.food, 12 + 1 + 1) << "the field at 59 units";
  EXPECT_EQ(buildings->TryGetBuildingById(8)->ledger.food, 12 + 1) << "the far farm sees only the 61 field";
}

TEST_F(BuildingScene, TheNearestEntranceWithinAThousandUnitsAndBeyondTheMinimum) {
  buildings->LoadBuildings(Slot({Row(5, 3, 1, 100, 0), Row(6, 3, 1, 40, 0), Row(7, 3, 1, 40, 0),
                                 Row(8, 121, 1, 10, 0), Row(9, 3, 1, 2000, 0)}));
  ASSERT_EQ(buildings->bStatsList.size(), 5u);
  struct Case {
    float x, minimum;
    int id;  // 0: none
  } cases[] = {{0, 0, 6}, {0, 50, 5}, {0, 200, 0}, {1500, 0, 9}, {3500, 0, 0}};
  for (const auto& c : cases) {
    const BuildingStats* found = buildings->GetNearestBuilding({c.x, 0, 0}, c.minimum);
    EXPECT_EQ(found ? found->id : 0, c.id) << c.x << " beyond " << c.minimum;
  }
}

TEST_F(BuildingScene, LimitsAreBoundsChecked) {
  buildings->StartMaxBuildingList(database->GetTable<SQL::Tablas::Buildings>("Buildings"));
  EXPECT_EQ(buildings->MaxBuildingsOf(3), 40);
  EXPECT_EQ(buildings->MaxBuildingsOf(4), 10);
  EXPECT_EQ(buildings->MaxBuildingsOf(1), std::nullopt);
  EXPECT_EQ(buildings->MaxBuildingsOf(153), std::nullopt);
}

TEST_F(BuildingScene, SavedRowsRoundTrip) {
  auto rows = Slot({Row(5, 4, 3, 10, 20), Row(7, 3, 2, -4, 30)});
  rows[2].Worker1 = 21;
  rows[2].Rotation = 90;
  for (std::size_t i = 2; i < rows.size(); ++i) data->InsertBuilding(rows[i]);
  buildings->LoadBuildings(rows);
  for (const auto& b : buildings->bStatsList) buildings->UpdateBuildingInfo(*b);
  const auto saved = database->GetTable<SQL::Tablas::Playerbuildings>("Playerbuildings");
  ASSERT_EQ(saved.size(), 4u);
  for (std::size_t i = 2; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].Id);
    const auto& row = saved[i];
    EXPECT_EQ(row.Id, rows[i].Id);
    EXPECT_EQ(row.Buildingkind, rows[i].Buildingkind);
    EXPECT_EQ(row.Level, rows[i].Level);
    EXPECT_EQ(row.Worker1, rows[i].Worker1);
    EXPECT_EQ(row.Rotation, rows[i].Rotation);
    EXPECT_FLOAT_EQ(row.Xposition, rows[i].Xposition);
    EXPECT_FLOAT_EQ(row.Zposition, rows[i].Zposition);
  }
  EXPECT_EQ(buildings->buildingData.size(), 4u);
}

}  // namespace
