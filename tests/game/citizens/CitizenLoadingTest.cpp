#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/LogCapture.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavFixture.h"
#include "engine/navigation/NavRuntime.h"
#include "engine/navigation/NavTileBuilder.h"
#include "game/assets/AssetSpawner.h"
#include "game/assets/PoolingSystem.h"
#include "game/citizens/CitizenStats.h"
#include "game/data/tables/CitizenCommands.h"
#include "game/foundation/EventManager.h"
#include "game/kingdom/BuildingStats.h"
#include "game/kingdom/KingdomFixture.h"

namespace {

using SQL::Tablas::PlayerCitizenRecord;
using SQL::Tablas::Playercitizens;

constexpr int Workplace = 7;

// A saved roster brought back in the first map's roster: a working copy of slot 1 whose citizen rows the
// test writes, the shipped figures from a pool of the roster's, flat walkable ground 120 m across (or
// what a test loads instead), the spawning point at its middle and one workplace with its entrance.
class CitizenLoading : public kingdomtest::KingdomScene {
 protected:
  void SetUp() override {
    KingdomScene::SetUp();
    engine::GameObject::Create("Bus")->AddComponent<EventManager>();
    listener = EventManager::MakeListener([this] { ++finished; });
    EventManager::StartListening("FinishLoadingCitizens", listener);
    citizens->CitizenPool = Pool("CitizenPool");
    citizens->CitizenMarker = Pool("CitizenMarker");
    engine::GameObject* point = engine::GameObject::Create("SpawningPoint");
    engine::GameObject::Create("Centre", point->transform())->transform()->SetPosition({0, 0, 0});
    citizens->SpawningPoint = point->transform();
    BuildingStats* work = AddBuilding(10);
    work->id = Workplace;
    work->entrance->SetPosition({20, 0, 20});
    LoadGround(nav_test::FlatGround(60.0f));
  }
  void TearDown() override {
    // The figures leave the crowd before the ground goes.
    engine::SceneManager::LoadScene(0);
    engine.RunFrames(1);
    runtime.reset();
  }

  void LoadGround(const nav_test::FlatGround& ground) {
    runtime = std::make_unique<engine::NavRuntime>();
    std::string error;
    ASSERT_TRUE(runtime->Load(engine::NavTileBuilder::Build(ground), error)) << error;
  }
  static PoolingSystem* Pool(const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    auto* spawner = object->AddComponent<AssetSpawner>();
    auto* pool = object->AddComponent<PoolingSystem>();
    pool->assetSpawner = spawner;
    pool->defaultPoolAmount = 0;
    return pool;
  }

  // Row i is citizen i + 1: the King first, then farmers, miners and soldiers, all working at the
  // workplace but the jobless ones.
  static std::vector<Playercitizens> Rows(int n, std::set<int> jobless = {}, std::set<int> dead = {}) {
    const char* kinds[] = {"Farmer", "Miner", "Soldier"};
    std::vector<Playercitizens> rows;
    for (int i = 0; i < n; ++i) {
      Playercitizens row;
      row.Id = i + 1;
      row.Kind = i == 0 ? "King" : kinds[(i - 1) % 3];
      row.Name = "Citizen" + std::to_string(i + 1);
      row.Race = "Human";
      row.Level = 1 + i;
      row.HP = row.MaxHP = 20 + i;
      row.Hunger = row.Happiness = 100;
      row.Farming = i;
      row.Workbuilding = i == 0 || jobless.count(i) ? 0 : Workplace;
      row.Dead = dead.count(i) > 0;
      rows.push_back(row);
    }
    return rows;
  }
  // The slot holds these rows and records for the given ids only; the roster loads them as the loading
  // chain hands them over.
  void Load(const std::vector<Playercitizens>& rows, const std::set<int>& recordIds) {
    database->ResetTable("Playercitizens");
    database->ResetTable("PlayerCitizenRecord");
    for (const auto& row : rows) database->InsertData(row);
    for (int id : recordIds) {
      PlayerCitizenRecord record{};
      record.Id = id;
      record.FoodObtained = 100 + id;
      database->InsertData(record);
    }
    citizens->citizenData = std::make_shared<std::vector<Playercitizens>>(
        database->GetTable<Playercitizens>("Playercitizens"));
    citizens->citizenRecords = std::make_shared<std::vector<PlayerCitizenRecord>>(
        database->GetTable<PlayerCitizenRecord>("PlayerCitizenRecord"));
    citizens->LoadCitizens(*citizens->citizenData);
  }
  bool RunUntilLoaded() {
    return engine.RunUntil([this] { return finished > 0; }, 30 * 30);
  }
  std::vector<PlayerCitizenRecord> SavedRecords() const {
    return database->GetTable<PlayerCitizenRecord>("PlayerCitizenRecord");
  }
  static bool Shown(const CitizenStats& c) {
    return c.transform()->GetChild(0)->gameObject()->activeSelf() &&
           c.transform()->GetChild(1)->gameObject()->activeSelf();
  }

  std::unique_ptr<engine::NavRuntime> runtime;
  EventManager::Listener listener;
  int finished = 0;
};

// The stride table: of the citizens with a job, every stride-th row walks from the spawning area and the
// others start inside their workplace; the jobless always walk; dead rows become figure-less data found
// by id. The King is element 0, every citizen has its record (missing ones made with their ids, the
// others kept), and the loading ends once with its event.
struct StrideCase {
  int rows;
  std::set<int> walkers;  // living rows placed outside, the jobless row 7 among them
};

void PrintTo(const StrideCase& c, std::ostream* os) { *os << c.rows << " rows"; }

class CitizenLoadingStride : public CitizenLoading, public ::testing::WithParamInterface<StrideCase> {};

TEST_P(CitizenLoadingStride, EveryStrideThWorkerWalksTheOthersStartInside) {
  const StrideCase& c = GetParam();
  const std::set<int> dead = {3, 4};
  engine::LogCapture log;
  Load(Rows(c.rows, {7}, dead), {1, 2, 5});
  ASSERT_TRUE(RunUntilLoaded());
  EXPECT_TRUE(citizens->citizenDataLoaded);

  ASSERT_EQ(citizens->citizenList.size(), static_cast<std::size_t>(c.rows) - dead.size());
  EXPECT_EQ(citizens->citizenList[0]->Id(), 1);
  EXPECT_EQ(citizens->citizenList[0]->Kind(), "King");
  int previous = 0;
  for (const auto& citizen : citizens->citizenList) {
    SCOPED_TRACE(citizen->Id());
    EXPECT_GT(citizen->Id(), previous) << "in row order";
    previous = citizen->Id();
    const int row = citizen->Id() - 1;
    EXPECT_EQ(citizen->Level(), 1 + row);
    EXPECT_EQ(citizen->GetMaxHP(), 20 + row);
    EXPECT_EQ(citizen->Farming(), row);
    if (c.walkers.count(row)) {
      EXPECT_FALSE(citizen->Working());
      EXPECT_TRUE(Shown(*citizen));
    } else {
      EXPECT_TRUE(citizen->Working());
      EXPECT_FALSE(Shown(*citizen));
      EXPECT_EQ(citizen->transform()->position(), engine::Vector3(20, 0, 20));
    }
  }
  ASSERT_EQ(citizens->deadCitizenList.size(), 2u);
  for (int row : dead) {
    const CitizenStats* found = citizens->GetCitizenById(row + 1);
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->Dead());
    EXPECT_EQ(found->Level(), 1 + row);
    EXPECT_FALSE(found->gameObject()->activeInHierarchy()) << "no figure";
  }
  const auto units = engine::FindObjectsOfType<CitizenStats>(true);
  EXPECT_EQ(std::count_if(units.begin(), units.end(),
                          [](const CitizenStats* u) { return u->gameObject()->name() != "DeadCitizens"; }),
            static_cast<long>(citizens->citizenList.size()))
      << "a figure per living row only";

  const auto records = SavedRecords();
  ASSERT_EQ(records.size(), static_cast<std::size_t>(c.rows));
  for (int id = 1; id <= c.rows; ++id) {
    const CitizenStats* citizen = citizens->GetCitizenById(id);
    ASSERT_NE(citizen, nullptr);
    EXPECT_EQ(citizen->record.Id, id);
    EXPECT_EQ(citizen->record.FoodObtained, id == 1 || id == 2 || id == 5 ? 100 + id : 0);
  }
  EXPECT_EQ(finished, 1);
  engine.RunFrames(10);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(Rows, CitizenLoadingStride,
                         ::testing::Values(StrideCase{19, {0, 1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
                                           StrideCase{20, {0, 5, 7, 10, 15}},
                                           StrideCase{50, {0, 7, 10, 20, 30, 40}},
                                           StrideCase{100, {0, 7, 20, 40, 60, 80}}),
                         [](const auto& info) { return std::to_string(info.param.rows); });

// A kingdom that lost many: a long run of dead rows is handled over a few frames, in row order, and the
// standing flee command still reaches every living citizen, also when the last rows are dead.
TEST_F(CitizenLoading, ALongRunOfDeadRowsKeepsItsOrderAndTheLivingStillFleeAsCommanded) {
  std::set<int> dead;
  for (int row = 3; row < 253; ++row) dead.insert(row);
  dead.insert({258, 259});
  data->citizenCommands.assign(5, CitizenCommands{"Command", 0});
  data->citizenCommands[4] = CitizenCommands{"FleeFromCombatIfHPLowerThan", 30};
  std::set<int> records;
  for (int id = 1; id <= 260; ++id) records.insert(id);
  engine::LogCapture log;
  Load(Rows(260, {}, dead), records);
  ASSERT_TRUE(RunUntilLoaded());

  ASSERT_EQ(citizens->citizenList.size(), 8u);
  for (const auto& citizen : citizens->citizenList) {
    EXPECT_TRUE(citizen->FleeIfLowHP) << citizen->Id();
    EXPECT_EQ(citizen->HPLimitToFlee, 30) << citizen->Id();
  }
  ASSERT_EQ(citizens->deadCitizenList.size(), dead.size());
  auto row = dead.begin();
  for (const auto& copy : citizens->deadCitizenList) {
    EXPECT_EQ(copy->Id(), *row + 1);
    EXPECT_EQ(copy->Level(), *row + 1);
    ++row;
  }
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

// The pool may answer a later row first (a template it already holds) and an earlier one later (a
// template read for the first time): the King still comes first. A figure another citizen wore before
// comes back with nothing of it.
TEST_F(CitizenLoading, TheKingComesFirstAndAReusedFigureStartsAfresh) {
  engine::GameObject* worn = nullptr;
  citizens->CitizenPool->InstantiateAPS("Farmer", [&worn](engine::GameObject* f) { worn = f; });
  engine.RunFrames(2);
  ASSERT_NE(worn, nullptr);
  auto* before = worn->GetComponent<CitizenStats>();
  before->SetWorking(true);
  before->unit.HP_Bonus = 20;
  before->record.FoodObtained = 999;
  before->unit.dead = true;
  worn->SetActive(false);

  // The King's template is read for the first time and takes a few frames; the farmer's copy is at hand.
  engine::AssetStore::Current().SetCompletionDelay(10);
  Load(Rows(2), {1, 2});
  ASSERT_TRUE(RunUntilLoaded());
  ASSERT_EQ(citizens->citizenList.size(), 2u);
  EXPECT_EQ(citizens->citizenList[0]->Kind(), "King");
  CitizenStats* farmer = citizens->citizenList[1].get();
  EXPECT_EQ(farmer->gameObject(), worn) << "the pooled copy was taken again";
  EXPECT_FALSE(farmer->Working());
  EXPECT_FALSE(farmer->Dead());
  EXPECT_EQ(farmer->unit.HP_Bonus, 0);
  EXPECT_EQ(farmer->record.FoodObtained, 102);
  EXPECT_EQ(farmer->Id(), 2);
}

// Placement: a citizen stands on the ground within its area round the spawning point (4 m for the first
// two ids, 50 m for the others) with its agent on, and one with a workplace is sent there; one whose work
// building does not exist is logged and stays.
TEST_F(CitizenLoading, PlacedCitizensStandInTheirAreaAndGoToAWorkplaceThatExists) {
  std::vector<Playercitizens> rows = Rows(4, {2});
  rows[3].Workbuilding = 99;
  engine::LogCapture log;
  Load(rows, {1, 2, 3, 4});
  ASSERT_TRUE(RunUntilLoaded());
  engine.RunFrames(3 * 30);
  for (const auto& citizen : citizens->citizenList) {
    SCOPED_TRACE(citizen->Id());
    const engine::Vector3 at = citizen->transform()->position();
    const float area = citizen->Id() < 3 ? 4.0f : 50.0f;
    // Those sent to work are on their way.
    if (!citizen->GoingToWork) {
      EXPECT_LE(std::abs(at.x), area);
      EXPECT_LE(std::abs(at.z), area);
    }
    EXPECT_TRUE(citizen->agent->enabled());
    EXPECT_EQ(static_cast<bool>(citizen->Marker), citizen->Id() != 1) << "the King has no marker";
  }
  EXPECT_TRUE(citizens->GetCitizenById(2)->GoingToWork) << "sent to its workplace";
  EXPECT_FALSE(citizens->GetCitizenById(3)->GoingToWork) << "jobless";
  EXPECT_FALSE(citizens->GetCitizenById(4)->GoingToWork) << "its workplace is not there";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Citizen without assigned building")) << log.Text();
}

// Ground that keeps missing the draws: the spawning area is water but for a strip 55 m away. The
// search gives up after ten seconds and takes the walkable point nearest the spawning point.
TEST_F(CitizenLoading, APlacementThatKeepsMissingTakesTheNearestGround) {
  LoadGround(nav_test::FlatGround(60.0f, {{-60, -60, 60, 55}}));
  Load(Rows(1), {1});
  ASSERT_TRUE(RunUntilLoaded());
  const CitizenStats* king = citizens->citizenList.at(0).get();
  engine.RunFrames(5 * 30);
  EXPECT_TRUE(king->agent->enabled() == false) << "still searching";
  engine.RunFrames(8 * 30);
  EXPECT_TRUE(king->agent->enabled());
  EXPECT_GT(king->transform()->position().z, 54.0f);
  EXPECT_LT(std::abs(king->transform()->position().x), 2.0f);
}

// Rows the roster cannot bring up: a kind that names no citizen is logged with the row's id, gets no
// figure and its row is saved back as it was; the others load and save as ever.
TEST_F(CitizenLoading, ARowOfAnUnknownKindIsLoggedAndSavedBackUnchanged) {
  std::vector<Playercitizens> rows = Rows(3);
  rows[2].Kind = "Dragon";
  rows[2].Level = 77;
  engine::LogCapture log;
  Load(rows, {1, 2, 3});
  ASSERT_TRUE(RunUntilLoaded());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Citizen 3: its kind 'Dragon' names no citizen")) << log.Text();
  EXPECT_EQ(citizens->citizenList.size(), 2u);
  EXPECT_EQ(citizens->GetCitizenById(3), nullptr);
  citizens->citizenList[1]->SetLevel(5);
  citizens->SaveCitizensState();
  const auto saved = database->GetTable<Playercitizens>("Playercitizens");
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved[1].Level, 5);
  EXPECT_EQ(saved[2].Kind, "Dragon");
  EXPECT_EQ(saved[2].Level, 77);
}

}  // namespace
