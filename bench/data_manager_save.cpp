// The per-minute save as the game does it: 1,000 citizens and their 1,000 lifetime records written back one
// DataManager::UpdateRecord at a time (each its own commit), in a game scene whose hub holds the facade,
// beside the same rows through engine::Database::Update directly: what the facade costs. Prints figures;
// never fails on a time.
#include "BenchFigures.h"
#include "BenchFolder.h"
#include "FarmerRows.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneReader.h"
#include "engine/data/DatabaseConnection.h"
#include "engine/data/Transaction.h"
#include "game/data/AccessDb.h"
#include "game/data/DataManager.h"
#include "game/data/tables/Tables.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace SQL::Tablas;
using nlohmann::json;

namespace {

// InsertFarmers gets this count, and the rows are read back into two lists, citizens and lifetime
// records, so a save writes one row for each entry of both.
constexpr int CitizenCount = 1000;
// Odd, so the median is a measured run: of 9 sorted times, index 9 / 2 = 4 has four on either
// side.
constexpr int Runs = 9;

using Clock = std::chrono::steady_clock;

// Takes its own copy, so sorting leaves the caller's list in run order. The list must hold at
// least one value; for an even count the result is the upper of the two middle values.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

json Connection(const std::string& name, const std::string& databaseTemplate) {
  // In nlohmann's brace lists, pairs that all start with a string become an object and anything
  // else an array. The extra braces after "components" therefore make an array holding one
  // component object; dropping a level would change the shape of the JSON.
  return {{"name", name},
          {"components",
           {{{"type", "DatabaseConnection"}, {"fields", {{"databaseTemplate", databaseTemplate}}}}}}};
}

// A game scene's data objects: the hub, and under it the facade and the data manager.
json GameScene() {
  // Each $ref is the path of an object built under "Databases" in the same document, so renaming
  // one there means changing it here and in the lookups in main.
  const json facade = {{"type", "AccessDb"},
                       {"fields",
                        {{"dbManagerStatic", {{"$ref", "Databases/GameData"}}},
                         {"dbManagerUser", {{"$ref", "Databases/Slot"}}}}}};
  return {{"objects",
           {{{"name", "Databases"},
             {"children", {Connection("GameData", "GameData"), Connection("Slot", "SaveSlot1")}}},
            {{"name", "Hub"},
             {"components", {{{"type", "GameController"}}}},
             {"children", {{{"name", "Data"}, {"components", {facade, {{"type", "DataManager"}}}}}}}}}}};
}

template <class Row>
std::vector<std::shared_ptr<Row>> Shared(std::vector<Row> rows) {
  std::vector<std::shared_ptr<Row>> shared;
  shared.reserve(rows.size());
  for (auto& row : rows) {
    // The vector came in by value, so each row can be moved into its own shared allocation.
    shared.push_back(std::make_shared<Row>(std::move(row)));
  }
  return shared;
}

}  // namespace

int main() {
  // Declared outside the inner block so that it outlives the engine: the block's end destroys the
  // engine first, and the folder goes only when main returns.
  const BenchFolder temp;
  const fs::path& folder = temp.path();
  int status = 0;
  {
    engine::Engine engine;
    // The data directory and the template folder are both set before the scene with the database
    // connections is loaded.
    engine::Application::SetDataDirectory(folder.string());
    engine::DatabaseConnection::SetTemplateFolder(fs::path(THORNVALE_SHARE_DIR) / "databases");
    const json document = GameScene();
    auto builder = [document](engine::Scene scene) {
      engine::SceneReader::ReadScene(document, scene, "bench scene");
    };
    // Both entries share one builder; LoadScene(1) picks the second, MainScene1.
    engine::SceneManager::SetBuildSettings({{"TitleScene", "", builder}, {"MainScene1", "", builder}});
    engine::SceneManager::LoadScene(1);
    engine.RunFrames(1);

    auto* slot = engine::GameObject::Find("Databases/Slot")->GetComponent<engine::DatabaseConnection>();
    auto* facade = engine::GameObject::Find("Hub/Data")->GetComponent<AccessDb>();
    auto* manager = engine::GameObject::Find("Hub/Data")->GetComponent<DataManager>();
    if (!slot->IsOpen()) {
      std::fprintf(stderr, "the save slot did not open\n");
      return 1;
    }
    engine::Database& db = slot->Connection();
    {
      // One transaction makes the setup a single commit. Its scope ends before any timing, so the
      // measured updates don't run inside it.
      engine::Transaction transaction(db);
      InsertFarmers(db, CitizenCount);
      transaction.Commit();
    }
    // The rows as the controllers hold them: shared with the data manager.
    auto citizens = Shared(facade->GetTable<Playercitizens>("Playercitizens", "Id>=?", 3));
    auto records = Shared(facade->GetTable<PlayerCitizenRecord>("PlayerCitizenRecord", "Id>=?", 3));

    int round = 0;
    // A new round number gives every save values that differ from the last. Hunger wraps within 0
    // to 99, while FoodObtained keeps the full number, which the check after the runs compares.
    auto change = [&] {
      ++round;
      for (auto& c : citizens) {
        c->Hunger = round % 100;
      }
      for (auto& r : records) {
        r->FoodObtained = round;
      }
    };
    auto throughDataManager = [&] {
      for (const auto& c : citizens) {
        manager->UpdateRecord(*c);
      }
      for (const auto& r : records) {
        manager->UpdateRecord(*r);
      }
    };
    // Same rows in the same order as the other path, so the two times differ only by the route to
    // the database.
    auto direct = [&] {
      for (const auto& c : citizens) {
        db.Update(*c);
      }
      for (const auto& r : records) {
        db.Update(*r);
      }
    };
    // The rows are changed before the clock starts, so only the save is timed. The std::function
    // call happens once a save, not once a row.
    auto timed = [&](const std::function<void()>& save) {
      change();
      const auto start = Clock::now();
      save();
      return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };

    // One unmeasured save of each first, so every statement is prepared and the pages are cached.
    timed(throughDataManager);
    timed(direct);
    std::vector<double> managerMs, directMs;
    for (int run = 0; run < Runs; ++run) {
      // Alternate the order so neither side always meets a freshly checkpointed log.
      if (run % 2 == 0) {
        managerMs.push_back(timed(throughDataManager));
        directMs.push_back(timed(direct));
      } else {
        directMs.push_back(timed(direct));
        managerMs.push_back(timed(throughDataManager));
      }
    }
    const auto stored = facade->GetTable<PlayerCitizenRecord>("PlayerCitizenRecord", "Id=?", 3);
    // Two warm-up saves and 2 x 9 measured ones leave round at 20. Run 8 is even, so the last save
    // was the direct one, read back here through the facade.
    if (stored.empty() || stored[0].FoodObtained != round) {
      std::fprintf(stderr, "the last save did not reach the slot\n");
      // Sets the exit code without returning, so the figures are still printed.
      status = 1;
    }

    const int rows = static_cast<int>(citizens.size() + records.size());
    const double viaManager = Median(managerMs);
    const double viaDatabase = Median(directMs);
    std::printf(
        "Per-minute save: %zu Playercitizens + %zu PlayerCitizenRecord rows, one autocommit UPDATE a row "
        "(median of %d runs)\n",
        citizens.size(), records.size(), Runs);
    // Milliseconds times 1000 over the row count: 10 ms for 2,000 rows is 5 us a row.
    std::printf("  DataManager::UpdateRecord (hub, facade) %8.2f ms  %6.2f us/row\n", viaManager,
                1000.0 * viaManager / rows);
    std::printf("  engine::Database::Update directly        %8.2f ms  %6.2f us/row\n", viaDatabase,
                1000.0 * viaDatabase / rows);
    // A difference of two separate medians, so noise can make it negative when the two are close.
    std::printf("  cost of the facade                       %8.2f ms  %6.2f us/row  (%.2fx)\n",
                viaManager - viaDatabase, 1000.0 * (viaManager - viaDatabase) / rows,
                viaManager / viaDatabase);
    bench::PrintRatio(viaManager, viaDatabase, "none set; the facade's cost over the database");
  }
  return status;
}
