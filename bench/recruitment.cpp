// A citizen bought into a large roster, in the first map as the executable sets it up: a slot of 1,000
// living citizens (farmers, the kind the castle alone offers), every copy of the farmer's figure in use, so
// each purchase makes a new one.
//   purchase_us     median of 50 PurchaseCitizen(1): the figure made, its rows and the kingdom's row in one
//                   transaction, the tree lists rebuilt, the new offer and the panel: target under 1,000 us
//   spawn_us        one farmer's figure made alone by the roster's pool (median of 50)
//   raw_save_us     the same three statements (the citizen's row, its record, the kingdom's row) through
//                   the sqlite3 library itself in one transaction (median of 50)
//   ratio_to_floor  purchase / (spawn + raw save): target at most 2
// The same with a roster of 10 (purchase_10_us) beside it. Prints figures; never fails on a time.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "FarmerRows.h"
#include "BenchScene.h"
#include "FirstMapLoad.h"
#include "app/GameSetup.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Database.h"
#include "engine/data/Transaction.h"
#include "game/assets/PoolingSystem.h"
#include "game/citizens/CitizenController.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/KingdomController.h"

namespace fs = std::filesystem;

namespace {

constexpr int Runs = 50;
using Clock = std::chrono::steady_clock;

using bench::Median;
using bench::UsSince;

// Slot 0 with `living` citizens (the King and Sancho first), gold and beds for every purchase.
bool PrepareSlot(const fs::path& folder, int living) {
  return bench::PrepareFirstMapSlot(folder, living - 2, 0, [living](engine::Database& db) {
    db.Execute("UPDATE Kingdom SET NewGame = 0, Map = 1, Gold = 10000000, Storage = 100000000, Housing = 5000, "
               "NCitizens = " + std::to_string(living));
  });
}

// The three statements of a purchase through sqlite3 itself, on the slot's file, in one transaction.
double RawSaveUs(const fs::path& file, int id) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_busy_timeout(db, 2000);
  sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  const char* sql[] = {
      "INSERT INTO Playercitizens (Id, Name, Level, Race, Kind, HP, MaxHP, Hunger, Happiness, Farming, Gathering) "
      "VALUES (?1, 'Raw', 1, 'Human', 'Farmer', 10, 10, 100, 100, 30, 10)",
      "INSERT INTO PlayerCitizenRecord (Id) VALUES (?1)",
      "UPDATE Kingdom SET Gold = Gold - 1, NCitizens = NCitizens + 1, Housing = Housing - 1 WHERE ?1 > 0"};
  std::vector<sqlite3_stmt*> statements;
  for (const char* s : sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, s, -1, &statement, nullptr);
    statements.push_back(statement);
  }
  const auto start = Clock::now();
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (sqlite3_stmt* statement : statements) {
    sqlite3_bind_int(statement, 1, id);
    sqlite3_step(statement);
    sqlite3_reset(statement);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  const double us = UsSince(start);
  for (sqlite3_stmt* statement : statements) sqlite3_finalize(statement);
  sqlite3_close(db);
  return us;
}

struct Figures {
  double purchase = 0, spawn = 0, rawSave = 0;
  bool ok = false;
};

Figures Measure(int living) {
  Figures f;
  const BenchFolder temp;
  engine::Engine engine;
  engine::Application::SetDataDirectory(temp.path().string());
  if (!GameSetup::Configure(GameSetup::DefaultShareDirectory()) || !PrepareSlot(temp.path(), living)) return f;
  engine::PlayerPrefs::SetInt("CurrentSavedPlay", 0);
  const bool finished = LoadFirstMapUntilCitizensAreIn(engine);
  const GameController* hub = GameController::OfScene();
  CitizenController* roster = hub ? hub->citizControl.get() : nullptr;
  KingdomController* kingdom = hub ? hub->kingdomControl.get() : nullptr;
  if (!finished || !roster || !kingdom || roster->recruitment.costs.size() < 3) return f;
  kingdom->ledger.maxCitizens = living + 3 * Runs;

  std::vector<double> purchase, spawn, raw;
  for (int i = 0; i < Runs; ++i) {
    const std::size_t before = roster->citizenList.size();
    const auto start = Clock::now();
    roster->PurchaseCitizen(1);
    while (roster->citizenList.size() == before) engine.Tick();
    purchase.push_back(UsSince(start));
    engine.Tick();
  }
  for (int i = 0; i < Runs; ++i) {
    engine::GameObject* made = nullptr;
    const auto start = Clock::now();
    roster->CitizenPool->InstantiateAPS("Farmer", [&made](engine::GameObject* figure) { made = figure; });
    while (!made) engine.Tick();
    spawn.push_back(UsSince(start));
  }
  for (int i = 0; i < Runs; ++i) raw.push_back(RawSaveUs(temp.path() / "SaveSlot1.bytes", 900000 + i));
  f.purchase = Median(purchase);
  f.spawn = Median(spawn);
  f.rawSave = Median(raw);
  f.ok = true;
  return f;
}

void BM_Purchase(benchmark::State& state) {
  Figures large, small;
  for (auto _ : state) {
    large = Measure(1000);
    small = Measure(10);
  }
  if (!large.ok || !small.ok) {
    state.SkipWithError("the first map or its slot could not be set up");
    return;
  }
  state.counters["purchase_us"] = large.purchase;
  state.counters["spawn_us"] = large.spawn;
  state.counters["raw_save_us"] = large.rawSave;
  state.counters["ratio_to_floor"] = large.purchase / (large.spawn + large.rawSave);
  state.counters["purchase_10_us"] = small.purchase;
  std::printf("bench_recruitment: purchase %.0f us (target under 1,000), floor spawn %.0f + raw save %.0f us, "
              "ratio %.2f (target at most 2); a roster of 10: %.0f us\n",
              large.purchase, large.spawn, large.rawSave, large.purchase / (large.spawn + large.rawSave),
              small.purchase);
}

}  // namespace

BENCHMARK(BM_Purchase)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
