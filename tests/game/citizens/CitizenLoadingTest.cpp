#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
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
using SQL::Tablas::PlayerItems;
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
      // Placed outside; one placed near its workplace may have walked in by now (its shift then started).
      const bool walkedIn = citizen->startWorkingTime != CitizenStats::Clock::time_point{};
      EXPECT_TRUE(!citizen->Working() || walkedIn);
      EXPECT_TRUE(Shown(*citizen) || walkedIn);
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

// A roster too long to load before the budget first fills its lists (5 s in, one living row a frame from
// 2.3 s): the citizens that come later think too. Once loaded, entry i of each tree list is citizen i's.
TEST_F(CitizenLoading, CitizensLoadedAfterTheBudgetFirstFilledItsListsAreInItsLists) {
  std::set<int> records;
  for (int id = 1; id <= 200; ++id) records.insert(id);
  Load(Rows(200), records);
  ASSERT_TRUE(RunUntilLoaded());
  engine.RunFrames(6 * 30);
  const BehaviourBudget& budget = citizens->budget;
  ASSERT_EQ(citizens->citizenList.size(), 200u);
  ASSERT_EQ(budget.citizenWorkBehaviours.size(), 200u);
  ASSERT_EQ(budget.citizenSpareBehaviours.size(), 200u);
  ASSERT_EQ(budget.citizenCombatBehaviours.size(), 200u);
  for (std::size_t i = 0; i < 200; ++i) {
    const CitizenStats& citizen = *citizens->citizenList[i];
    SCOPED_TRACE(citizen.Id());
    ASSERT_TRUE(citizen.workBehavoiur && citizen.spareBehavoiur && citizen.combatBehavoiur);
    EXPECT_EQ(budget.citizenWorkBehaviours[i], citizen.workBehavoiur);
    EXPECT_EQ(budget.citizenSpareBehaviours[i], citizen.spareBehavoiur);
    EXPECT_EQ(budget.citizenCombatBehaviours[i], citizen.combatBehavoiur);
  }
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

// The kingdom's items in a saved game: the catalogue and the owned items load after the citizens, as the
// loading chain runs them, from the shipped catalogue and the slot's rows.
class CitizenItems : public CitizenLoading {
 protected:
  // Item 152 of the catalogue: +20 hit points, no secondary bonus. Item 18: +8 combat, secondary +2 speed.
  static constexpr int HealthItem = 152;
  static constexpr int SpeedItem = 18;

  // The slot's owned items are these rows; the citizens load, then the items.
  void LoadWithItems(const std::vector<Playercitizens>& rows, const std::vector<PlayerItems>& owned) {
    database->ResetTable("PlayerItems");
    for (const auto& item : owned) database->InsertData(item);
    std::set<int> ids;
    for (const auto& row : rows) ids.insert(row.Id);
    Load(rows, ids);
    ASSERT_TRUE(RunUntilLoaded());
    *data->itemlist = database->GetTable<PlayerItems>("PlayerItems");
    items->LoadItems(database->GetTable<SQL::Tablas::ItemDB>("Items"));
    ASSERT_TRUE(engine.RunUntil([this, &owned] { return items->playerItems.size() == owned.size(); }, 5 * 30));
  }
  PlayerItems SavedItem(int id) const {
    for (const auto& row : database->GetTable<PlayerItems>("PlayerItems"))
      if (row.Id == id) return row;
    ADD_FAILURE() << "no owned item " << id;
    return {};
  }
  Playercitizens SavedRow(int id) const {
    for (const auto& row : database->GetTable<Playercitizens>("Playercitizens"))
      if (row.Id == id) return row;
    ADD_FAILURE() << "no citizen row " << id;
    return {};
  }
};

// A citizen saved wearing a +20 hit-point item comes back with the bonus on its maximum; every save writes
// the maximum without it, so the next load does not add it twice. An item whose wearer is not among the
// living stays on nobody. At death the row is written without the bonus and the item is freed.
TEST_F(CitizenItems, AWornItemsBonusComesBackAtLoadStaysOutOfTheRowAndIsFreedAtDeath) {
  engine::LogCapture log;
  LoadWithItems(Rows(3), {{3, HealthItem, 2}, {4, HealthItem, 9}});
  CitizenStats* sancho = citizens->GetCitizenById(2);
  ASSERT_NE(sancho, nullptr);
  EXPECT_EQ(sancho->GetMaxHP(), 21 + 20);
  EXPECT_EQ(sancho->unit.HP_Bonus, 20);
  ASSERT_EQ(sancho->Equipment.size(), 1u);
  EXPECT_EQ(sancho->Equipment[0]->Id, 3);
  for (int id : {1, 3}) {
    EXPECT_EQ(citizens->GetCitizenById(id)->GetMaxHP(), 19 + id) << id;
    EXPECT_TRUE(citizens->GetCitizenById(id)->Equipment.empty()) << id;
  }

  for (int save = 0; save < 2; ++save) {
    citizens->SaveCitizensState();
    EXPECT_EQ(SavedRow(2).MaxHP, 21) << "save " << save;
    EXPECT_EQ(sancho->GetMaxHP(), 41) << "the live maximum keeps the bonus";
  }

  sancho->SetHP(30);
  sancho->DieNow();
  engine.RunFrames(1);
  EXPECT_TRUE(SavedRow(2).Dead);
  EXPECT_EQ(SavedRow(2).MaxHP, 21);
  EXPECT_EQ(SavedRow(2).HP, 21) << "no more hit points than the maximum without the item";
  EXPECT_TRUE(sancho->Equipment.empty());
  EXPECT_EQ(SavedItem(3).Id_Owner, 0) << "freed, and still the kingdom's";
  EXPECT_EQ(items->playerItems[0]->Id_Owner, 0);
  EXPECT_EQ(SavedItem(4).Id_Owner, 9) << "another citizen's item is left as it is";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

// While the roster is enabled it hears items being put on and taken off: the bonuses of both kinds go on
// the wearer and come off the selected citizen, a secondary speed bonus with the walk's speed; an owned id
// the kingdom does not hold changes nothing. A disabled roster hears nothing. A death gives the walk back
// its speed without a bonus.
TEST_F(CitizenItems, PuttingItemsOnAndTakingThemOffMovesTheirBonusesWhileTheRosterListens) {
  LoadWithItems(Rows(2), {{5, SpeedItem, 0}, {6, HealthItem, 0}});
  CitizenStats* king = citizens->citizenList.at(0).get();
  ASSERT_TRUE(king->agent && king->myanimator);
  const int maximum = king->GetMaxHP();

  ItemController::equipItem.Invoke(5, 1);
  ItemController::equipItem.Invoke(6, 1);
  ItemController::equipItem.Invoke(77, 1);
  EXPECT_EQ(king->Combat_Bonus(), 8);
  EXPECT_EQ(king->unit.Speed_Bonus, 2);
  EXPECT_FLOAT_EQ(king->agent->speed, 3.9f);
  EXPECT_FLOAT_EQ(king->myanimator->GetFloat("RunSpeed"), 1.4f);
  EXPECT_EQ(king->GetMaxHP(), maximum + 20);

  citizens->selectedcitizen = king;
  ItemController::unequipItem.Invoke(5);
  EXPECT_EQ(king->Combat_Bonus(), 0);
  EXPECT_EQ(king->unit.Speed_Bonus, 0);
  EXPECT_FLOAT_EQ(king->agent->speed, 3.5f);
  EXPECT_FLOAT_EQ(king->myanimator->GetFloat("RunSpeed"), 1.0f);
  EXPECT_EQ(king->GetMaxHP(), maximum + 20);

  citizens->SetEnabled(false);
  ItemController::equipItem.Invoke(5, 1);
  ItemController::unequipItem.Invoke(6);
  EXPECT_EQ(king->Combat_Bonus(), 0);
  EXPECT_EQ(king->GetMaxHP(), maximum + 20);
  citizens->SetEnabled(true);
  ItemController::unequipItem.Invoke(6);
  EXPECT_EQ(king->GetMaxHP(), maximum);

  // A death takes the speed bonus off the walk as the item set it, not by the bonus's own amount.
  ItemController::equipItem.Invoke(5, 1);
  ASSERT_FLOAT_EQ(king->agent->speed, 3.9f);
  king->DieNow();
  EXPECT_EQ(king->unit.Speed_Bonus, 0);
  EXPECT_FLOAT_EQ(king->agent->speed, 3.5f);
  EXPECT_FLOAT_EQ(king->myanimator->GetFloat("RunSpeed"), 1.0f);
}

}  // namespace
