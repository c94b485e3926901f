// The per-minute save and the full load of a big slot through the data layer, beside the same statements in
// a plain sqlite3 prepared-statement loop. Prints figures; never fails on a time.
#include "BenchFigures.h"
#include "FarmerRows.h"
#include "engine/data/Database.h"
#include "engine/data/RecordMapper.h"
#include "engine/data/Transaction.h"
#include "game/data/tables/Tables.h"

#include <sqlite3.h>

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace fs = std::filesystem;
using namespace SQL::Tablas;

namespace {

constexpr int CitizenCount = 1000;
constexpr int BuildingCount = 150;
constexpr int ItemCount = 500;
// Odd, so Median returns the true middle run: nine sorted times give index 4, with four at or
// below it and four at or above.
constexpr int Runs = 9;

using Clock = std::chrono::steady_clock;

// A floating-point duration keeps the fraction of a millisecond that a cast to whole milliseconds
// would drop.
double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Takes its own copy, so sorting leaves the caller's run order alone. The list must not be empty;
// with an even count it returns the upper of the two middle values.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The same UPDATE text the layer runs, prepared once and bound column by column with the C interface.
template <class Row>
class RawUpdate {
 public:
  // The SQL is compiled once here and the statement reused for every row, so db must be open and
  // the table must exist already. A failure ends the program, since there would be nothing to
  // compare against.
  RawUpdate(sqlite3* db, const std::string& sql) {
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "prepare failed: %s\n", sqlite3_errmsg(db));
      std::exit(1);
    }
  }
  ~RawUpdate() { sqlite3_finalize(statement); }

  // Binds every public described member in declaration order except the key, which goes last
  // because the UPDATE names it in its WHERE clause. The placeholders must follow that same order.
  // With a key and four other columns, the columns take indexes 1 to 4 and the key takes 5.
  void Run(const Row& row) {
    int index = 1;
    const auto key = engine::TableOf<Row>().key;
    boost::mp11::mp_for_each<boost::describe::describe_members<Row, boost::describe::mod_public>>(
        [&](auto member) {
          if (member.name != key) {
            Bind(index++, row.*member.pointer);
          }
        });
    Bind(index, row.*(engine::TableOf<Row>().keyMember));
    if (sqlite3_step(statement) != SQLITE_DONE) {
      std::fprintf(stderr, "step failed\n");
      std::exit(1);
    }
    // SQLite refuses new bindings on a statement that has been stepped and not reset, so the next
    // row depends on this.
    sqlite3_reset(statement);
  }

 private:
  template <class V>
  void Bind(int index, const V& value) {
    // bool is tested first because it also counts as an integral type.
    if constexpr (std::is_same_v<V, bool>) {
      sqlite3_bind_int(statement, index, value ? 1 : 0);
    } else if constexpr (std::is_integral_v<V>) {
      sqlite3_bind_int(statement, index, value);
    } else if constexpr (std::is_floating_point_v<V>) {
      sqlite3_bind_double(statement, index, value);
    } else if constexpr (std::is_same_v<V, std::string>) {
      // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text, so the row must
      // stay alive and unchanged until the step. Run steps before it returns, which keeps this
      // true.
      sqlite3_bind_text(statement, index, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    }
  }

  sqlite3_stmt* statement = nullptr;
};

// One transaction around all the inserts spares a commit per row. Buildings get Ids 2 to 151; item
// kinds cycle through 1 to 60, so the item with Id 61 is of kind 1 again.
void Fill(engine::Database& db) {
  engine::Transaction transaction(db);
  InsertFarmers(db, CitizenCount);
  for (int i = 0; i < BuildingCount; ++i) {
    Playerbuildings building;
    building.Id = 2 + i;
    building.Buildingkind = 2 + i % 150;
    building.Xposition = static_cast<float>(i);
    building.Level = 1;
    db.Insert(building);
  }
  for (int i = 0; i < ItemCount; ++i) {
    PlayerItems item;
    item.Id = 1 + i;
    item.Id_Item = 1 + i % 60;
    db.Insert(item);
  }
  transaction.Commit();
}

// Builds a Row object for every record and returns only the count, so the timing covers mapping as
// well as reading.
template <class Row>
std::size_t ReadAll(engine::Database& db) {
  return db.Query<Row>("SELECT * FROM " + std::string(engine::TableOf<Row>().table)).size();
}

}  // namespace

int main() {
  const fs::path templateFile = fs::path(THORNVALE_SHARE_DIR) / "databases" / "SaveSlot1.sqlite";
  std::string pattern = (fs::temp_directory_path() / "thornvale-bench-XXXXXX").string();
  const fs::path folder = ::mkdtemp(pattern.data());

  engine::Database db;
  if (!db.Open(templateFile, folder)) {
    std::fprintf(stderr, "%s\n", db.LastError().c_str());
    return 1;
  }
  Fill(db);
  // The rows stay in memory for the whole run, so the timed saves contain updates and no reads.
  auto citizens = db.Query<Playercitizens>("SELECT * FROM Playercitizens WHERE Id >= 3");
  auto records = db.Query<PlayerCitizenRecord>("SELECT * FROM PlayerCitizenRecord WHERE Id >= 3");

  sqlite3* raw = nullptr;
  // A second connection to the same file, so both sides update the same rows.
  sqlite3_open_v2(db.FilePath().c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_exec(raw, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
  // With two connections on one file, a lock held by the other is waited for instead of failing at
  // once.
  sqlite3_busy_timeout(raw, engine::Database::DefaultBusyTimeoutMs);
  RawUpdate<Playercitizens> rawCitizens(raw, engine::RecordMapper<Playercitizens>::UpdateSql());
  RawUpdate<PlayerCitizenRecord> rawRecords(raw, engine::RecordMapper<PlayerCitizenRecord>::UpdateSql());

  int round = 0;
  // Gives every save values that differ from the previous one. Two warm-up saves and three per run
  // make 29 rounds, so Hunger never reaches its wrap at 100.
  auto change = [&] {
    ++round;
    for (auto& c : citizens) {
      c.Hunger = round % 100;
    }
    for (auto& r : records) {
      r.FoodObtained = round;
    }
  };
  auto layerSave = [&] {
    for (const auto& c : citizens) {
      db.Update(c);
    }
    for (const auto& r : records) {
      db.Update(r);
    }
  };
  auto rawSave = [&] {
    for (const auto& c : citizens) {
      rawCitizens.Run(c);
    }
    for (const auto& r : records) {
      rawRecords.Run(r);
    }
  };
  // The new values are set before the clock starts, so only the save itself is measured.
  auto timed = [&](const std::function<void()>& work) {
    change();
    const auto start = Clock::now();
    work();
    return Milliseconds(Clock::now() - start);
  };

  // One unmeasured save of each kind first, so every statement is prepared and the pages are cached.
  timed(layerSave);
  timed(rawSave);
  std::vector<double> layer, plain, batched, reads;
  for (int run = 0; run < Runs; ++run) {
    // Alternate the order so neither side always meets a freshly checkpointed log.
    if (run % 2 == 0) {
      layer.push_back(timed(layerSave));
      plain.push_back(timed(rawSave));
    } else {
      plain.push_back(timed(rawSave));
      layer.push_back(timed(layerSave));
    }
    // The same updates as layerSave, but sharing one commit, which falls inside the timed span.
    batched.push_back(timed([&] {
      engine::Transaction transaction(db);
      layerSave();
      transaction.Commit();
    }));
  }
  std::size_t rowsRead = 0;
  for (int run = 0; run < Runs; ++run) {
    const auto start = Clock::now();
    rowsRead = ReadAll<Kingdom>(db) + ReadAll<Playercitizens>(db) + ReadAll<PlayerCitizenRecord>(db) +
               ReadAll<Playerbuildings>(db) + ReadAll<PlayerItems>(db) + ReadAll<PlayerMounts>(db) +
               ReadAll<PlayerOptions>(db) + ReadAll<EnemyWaves>(db) + ReadAll<Objectives>(db) +
               ReadAll<SpecialOffers>(db) + ReadAll<CitizenCommands>(db);
    reads.push_back(Milliseconds(Clock::now() - start));
  }
  sqlite3_close(raw);
  db.Release();
  fs::remove_all(folder);

  // The number of UPDATEs in one save, used to turn milliseconds into microseconds per row: 10 ms
  // over 2,000 rows would print as 5 us.
  const int rows = static_cast<int>(citizens.size() + records.size());
  const double layerMs = Median(layer), plainMs = Median(plain), batchedMs = Median(batched);
  std::printf(
      "Per-minute save: %zu Playercitizens + %zu PlayerCitizenRecord rows, one UPDATE a row "
      "(median of %d runs)\n",
      citizens.size(), records.size(), Runs);
  std::printf("  data layer, autocommit        %8.2f ms  %6.2f us/row   (target: under 20 ms)\n", layerMs,
              1000.0 * layerMs / rows);
  std::printf("  plain sqlite3 loop, autocommit %7.2f ms  %6.2f us/row\n", plainMs, 1000.0 * plainMs / rows);
  std::printf("  data layer / plain loop        %7.2fx               (target: at most 1.3x)\n",
              layerMs / plainMs);
  bench::PrintRatio(layerMs, plainMs, "at most 1.3");
  std::printf("  data layer, one transaction    %7.2f ms  %6.2f us/row\n", batchedMs,
              1000.0 * batchedMs / rows);
  std::printf(
      "Full read of every slot table (%d citizens, %d buildings, %d items; %zu rows): %.2f ms "
      "(target: under 20 ms)\n",
      CitizenCount, BuildingCount, ItemCount, rowsRead, Median(reads));
  return 0;
}
