// The items of a large kingdom, in the first map as the executable sets it up: a slot of 1,000 citizens
// and 1,001 owned items. Citizens 1 to 249 wear the four pieces of a set each; citizen 250 wears three
// pieces of its set and a weapon of none, the set's own weapon lying free.
//   load_frame_ms  the loading frame that makes the 1,001 inventory buttons, sorts them and dresses every
//                  wearer with its items and sets: target under 100 ms
//   sort_us        median of 50 sorts of the inventory: target under 5,000 us
//   open_us        median of 50 openings of the inventory with nothing new: target under 500 us
//   equip_us       median of 50 same-kind swaps completing citizen 250's set of four (its two rows
//                  written together, the bonuses and the set counted)
//   equip_floor_us the swap's two rows through the sqlite3 library itself in one transaction (median of 50)
//   equip_ratio    equip / floor: target at most 2
//   equip_rows_us  the same two rows through the game's own record operations (SaveTogether)
// Prints figures; never fails on a time.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchFigures.h"
#include "BenchFolder.h"
#include "FarmerRows.h"
#include "FirstMapLoad.h"
#include "app/GameSetup.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/data/Database.h"
#include "engine/data/Transaction.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"
#include "game/combat/ItemController.h"
#include "game/data/DataManager.h"
#include "game/data/tables/PlayerItems.h"
#include "game/foundation/GameController.h"

namespace fs = std::filesystem;

namespace {

constexpr int Runs = 50;
constexpr int Citizens = 1000;
constexpr int FullSets = 249;
constexpr int Swapper = 250;
using Clock = std::chrono::steady_clock;

using bench::Median;
using bench::UsSince;

// The four pieces (weapon, armour, headgear, accessory) of each of the shipped sets 1 to 14.
std::vector<std::vector<int>> SetPieces(engine::Database& data) {
  std::vector<std::vector<int>> sets;
  for (int set = 1; set <= 14; ++set) {
    std::vector<int> pieces;
    for (int kind = 0; kind < 4; ++kind) {
      const auto piece =
          data.QueryValue<int>("SELECT Id FROM Items WHERE Id_Combo = ? AND Kind = ? LIMIT 1", set, kind);
      if (!piece) return {};
      pieces.push_back(*piece);
    }
    sets.push_back(pieces);
  }
  return sets;
}

// The slot: the citizens, their worn items, citizen 250's foreign weapon (owned id 1000) and its set's
// free weapon (1001).
bool PrepareSlot(const fs::path& folder) {
  const fs::path file = folder / "SaveSlot1.bytes";
  fs::copy_file(fs::path(THORNVALE_SHARE_DIR) / "databases" / "SaveSlot1.sqlite", file);
  engine::Database data;
  if (!data.OpenFile(fs::path(THORNVALE_SHARE_DIR) / "databases" / "GameData.sqlite", true)) return false;
  const auto sets = SetPieces(data);
  engine::Database db;
  if (sets.empty() || !db.OpenFile(file, false)) return false;
  engine::Transaction together(db);
  InsertFarmers(db, Citizens - 2);
  db.Execute("DELETE FROM PlayerItems");
  int id = 0;
  const auto own = [&](int item, int owner) {
    db.Execute("INSERT INTO PlayerItems (Id, Id_Item, Id_Owner) VALUES (?, ?, ?)", ++id, item, owner);
  };
  for (int citizen = 1; citizen <= FullSets; ++citizen)
    for (int item : sets[static_cast<std::size_t>((citizen - 1) % 14)]) own(item, citizen);
  const std::vector<int>& swapSet = sets[static_cast<std::size_t>((Swapper - 1) % 14)];
  for (int kind = 1; kind < 4; ++kind) own(swapSet[static_cast<std::size_t>(kind)], Swapper);
  own(5, Swapper);     // a regular weapon of no set
  own(swapSet[0], 0);  // the set's weapon, free
  db.Execute(
      "UPDATE Kingdom SET NewGame = 0, Map = 1, Gold = 100000, Storage = 1000000, Housing = 5000, "
      "NCitizens = ?",
      Citizens);
  together.Commit();
  return true;
}

// The swap's two owner rows through sqlite3 itself, in one transaction.
double FloorUs(const fs::path& file, int off, int on, int owner) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_busy_timeout(db, 2000);
  sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  sqlite3_stmt* update = nullptr;
  sqlite3_prepare_v2(db, "UPDATE PlayerItems SET Id_Owner = ?2 WHERE Id = ?1", -1, &update, nullptr);
  const auto start = Clock::now();
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (const auto& [id, wearer] : {std::pair{off, 0}, std::pair{on, owner}}) {
    sqlite3_bind_int(update, 1, id);
    sqlite3_bind_int(update, 2, wearer);
    sqlite3_step(update);
    sqlite3_reset(update);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  const double us = UsSince(start);
  sqlite3_finalize(update);
  sqlite3_close(db);
  return us;
}

struct Figures {
  double loadFrameMs = 0, sortUs = 0, openUs = 0, equipUs = 0, floorUs = 0, rowsUs = 0;
  std::size_t owned = 0;
  bool setComplete = false;
  bool ok = false;
};

Figures Measure() {
  Figures f;
  const BenchFolder temp;
  engine::Engine engine;
  engine::Application::SetDataDirectory(temp.path().string());
  if (!GameSetup::Configure(GameSetup::DefaultShareDirectory()) || !PrepareSlot(temp.path())) {
    std::fprintf(stderr, "bench_items: the slot could not be written\n");
    return f;
  }
  engine::PlayerPrefs::SetInt("CurrentSavedPlay", 0);
  // The frame in which the owned items came in.
  auto last = Clock::now();
  const auto watch = [&] {
    const auto now = Clock::now();
    const GameController* hub = GameController::OfScene();
    const ItemController* items = hub ? hub->itemController.get() : nullptr;
    if (items && f.owned == 0 && !items->playerItems.empty()) {
      f.owned = items->playerItems.size();
      f.loadFrameMs = std::chrono::duration<double, std::milli>(now - last).count();
    }
    last = now;
  };
  const bool finished = LoadFirstMapUntilCitizensAreIn(engine, 4000, watch);
  // The owned items may come after the citizens.
  for (int frame = 0; frame < 2000 && f.owned == 0; ++frame) {
    last = Clock::now();
    engine.Tick();
    watch();
  }
  const GameController* hub = GameController::OfScene();
  ItemController* items = hub ? hub->itemController.get() : nullptr;
  CitizenController* roster = hub ? hub->citizControl.get() : nullptr;
  CitizenStats* swapper = roster ? roster->GetCitizenById(Swapper) : nullptr;
  if (!finished || !items || !swapper || f.owned == 0) {
    std::fprintf(stderr, "bench_items: loaded %d, items %d, citizen 250 %d, owned %zu\n", finished,
                 items != nullptr, swapper != nullptr, f.owned);
    return f;
  }
  roster->selectedcitizen = swapper;

  std::vector<double> sort, open, equip, floor;
  for (int i = 0; i < Runs; ++i) {
    const auto start = Clock::now();
    items->SortInventory();
    sort.push_back(UsSince(start));
  }
  for (int i = 0; i < Runs; ++i) {
    const auto start = Clock::now();
    items->InventoryOpen();
    open.push_back(UsSince(start));
    items->CloseInventory();
  }
  const ItemController::OwnedItem setWeapon = items->FindOwned(1001), plainWeapon = items->FindOwned(1000);
  if (!setWeapon || !plainWeapon) {
    std::fprintf(stderr, "bench_items: owned items 1000 and 1001 are not there\n");
    return f;
  }
  for (int i = 0; i < Runs; ++i) {
    items->SelectedItem = setWeapon;
    const auto start = Clock::now();
    items->Equip_Item(1);
    equip.push_back(UsSince(start));
    if (i == 0) f.setComplete = !swapper->EquipmentCombos.empty();
    // And back, untimed: the plain weapon breaks the set again.
    items->SelectedItem = plainWeapon;
    items->Equip_Item(1);
    engine.Tick();
  }
  for (int i = 0; i < Runs; ++i)
    floor.push_back(FloorUs(temp.path() / "SaveSlot1.bytes", 1000, 1001, Swapper));
  // The same two rows through the game's own record operations, to tell the writes from the rest.
  std::vector<double> rows;
  if (DataManager* data = hub->dM.get())
    for (int i = 0; i < Runs; ++i) {
      const auto start = Clock::now();
      data->SaveTogether("the benchmark's swap", [&] {
        data->UpdateRecord(SQL::Tablas::PlayerItems{1000, 5, 0});
        data->UpdateRecord(SQL::Tablas::PlayerItems{1001, setWeapon->Id_Item, Swapper});
      });
      rows.push_back(UsSince(start));
    }
  f.rowsUs = Median(rows);
  f.sortUs = Median(sort);
  f.openUs = Median(open);
  f.equipUs = Median(equip);
  f.floorUs = Median(floor);
  f.ok = true;
  return f;
}

void BM_Items(benchmark::State& state) {
  Figures f;
  for (auto _ : state) f = Measure();
  if (!f.ok) {
    state.SkipWithError("the first map, its slot or its items could not be set up");
    return;
  }
  state.counters["load_frame_ms"] = f.loadFrameMs;
  state.counters["sort_us"] = f.sortUs;
  state.counters["open_us"] = f.openUs;
  state.counters["equip_us"] = f.equipUs;
  state.counters["equip_floor_us"] = f.floorUs;
  state.counters["equip_ratio"] = f.equipUs / f.floorUs;
  state.counters["equip_rows_us"] = f.rowsUs;
  std::printf(
      "bench_items: %zu owned items loaded in a frame of %.1f ms (target under 100); sort %.0f us "
      "(under 5,000); open %.0f us (under 500); equip %.0f us beside %.0f us by sqlite3 itself, ratio "
      "%.2f (at most 2); the game's own writes of the two rows %.0f us%s\n",
      f.owned, f.loadFrameMs, f.sortUs, f.openUs, f.equipUs, f.floorUs, f.equipUs / f.floorUs, f.rowsUs,
      f.setComplete ? "" : "; the swap did not complete the set");
}

}  // namespace

BENCHMARK(BM_Items)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
