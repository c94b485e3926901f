// The buildings' figures, in a game scene with the shipped templates and game data: 150 producing
// buildings (farms, sawmills, mines, markets and churches) rebuilt from their rows through the buildings'
// pool, three workers each from a roster of 1,000 citizens.
//   BM_ProductionFrame/Average  the frame's cost of production averaged over one production period (the
//                               150 loops waiting, and each building's one tick): target under 5 us
//   BM_ProductionFrame/Worst    the frame in which all 150 tick together, as after a load: under 1 ms
//   (both net of the same scene's frame with the buildings standing and their production stopped; the
//   placement-only ground triggers are off for both, their physics cost printed on its own line)
//   BM_SaveBuildings/150        the pause save: each building's row, one autocommit UPDATE each, through
//                               the registry and the data manager's record operations
//   BM_RawSaveBuildings/150     the same statements through plain sqlite3 in the same run: at most 1.3x
// Prints figures; never fails on a time.
#include <sqlite3.h>

#include <boost/describe.hpp>
#include <boost/mp11.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "BenchFigures.h"
#include "BenchFolder.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/DatabaseConnection.h"
#include "engine/data/RecordMapper.h"
#include "engine/data/Transaction.h"
#include "game/assets/AssetSpawner.h"
#include "game/assets/PoolingSystem.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"
#include "game/combat/EnemyController.h"
#include "game/combat/ItemController.h"
#include "game/combat/MountController.h"
#include "game/data/AccessDb.h"
#include "game/data/DataManager.h"
#include "game/data/tables/Playerbuildings.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameController.h"
#include "game/interface/UIController.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/KingdomController.h"
#include "game/localisation/TextManager.h"
#include "game/services/PlayServicesManager.h"

namespace fs = std::filesystem;
using SQL::Tablas::Playerbuildings;

namespace {

constexpr int BuildingCount = 150;
constexpr int WorkersEach = 3;
constexpr int CitizenCount = 1000;
constexpr int SaveRuns = 21;
constexpr int Periods = 5;
constexpr double FrameStep = 1.0 / 60.0;
// Farm, Sawmill, Mine, Market, Church: food, wood, stone/iron/gold, gold, faith.
constexpr int ProducingKinds[] = {4, 6, 7, 15, 26};

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double Mean(const std::vector<double>& values) {
  double sum = 0.0;
  for (const double v : values) sum += v;
  return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

engine::DatabaseConnection* Connection(const std::string& name, const std::string& templateName,
                                       engine::Transform* parent) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->SetActive(false);
  auto* connection = object->AddComponent<engine::DatabaseConnection>();
  connection->databaseTemplate = templateName;
  object->SetActive(true);
  return connection;
}

// The game scene's hub, its controllers and data, and the buildings' pool with its spawner.
struct Kingdom {
  AccessDb* database = nullptr;
  CitizenController* citizens = nullptr;
  BuildingController* buildings = nullptr;

  void Build() {
    engine::GameObject* hubObject = engine::GameObject::Create("Hub");
    hubObject->AddComponent<KingdomController>();
    engine::GameObject* controllers = engine::GameObject::Create("Controllers", hubObject->transform());
    database = controllers->AddComponent<AccessDb>();
    database->dbManagerStatic = Connection("GameData", "GameData", controllers->transform());
    database->dbManagerUser = Connection("SaveSlot", "SaveSlot1", controllers->transform());
    controllers->AddComponent<DataManager>();
    citizens = controllers->AddComponent<CitizenController>();
    buildings = controllers->AddComponent<BuildingController>();
    controllers->AddComponent<MountController>();
    controllers->AddComponent<ItemController>();
    controllers->AddComponent<EnemyController>();
    engine::GameObject* interface = engine::GameObject::Create("UI", controllers->transform());
    interface->AddComponent<UIController>();
    interface->AddComponent<TextManager>();
    engine::GameObject::Create("Services")->AddComponent<PlayServicesManager>();
    engine::GameObject::Create("Events")->AddComponent<EventManager>();
    hubObject->AddComponent<GameController>();

    engine::GameObject* poolObject = engine::GameObject::Create("BuildingPrefabs");
    poolObject->SetActive(false);
    auto* pool = poolObject->AddComponent<PoolingSystem>();
    auto* spawner = poolObject->AddComponent<AssetSpawner>();
    pool->assetSpawner = spawner;
    spawner->instancePool = pool;
    poolObject->SetActive(true);
    buildings->BuildingPrefabs = pool;
  }
};

// The same UPDATE the record operations run, through the sqlite3 library itself: one prepared
// statement, each row bound and stepped on its own (autocommit).
class RawUpdate {
 public:
  explicit RawUpdate(const fs::path& file) {
    sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db_, 2000);
    // As the game's connections write: in the file's WAL journal, synced at checkpoints.
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    const std::string& sql = engine::RecordMapper<Playerbuildings>::UpdateSql();
    sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement_, nullptr);
  }
  ~RawUpdate() {
    sqlite3_finalize(statement_);
    sqlite3_close(db_);
  }
  bool ok() const { return statement_ != nullptr; }

  void Write(const Playerbuildings& row) {
    int index = 1;
    boost::mp11::mp_for_each<boost::describe::describe_members<Playerbuildings, boost::describe::mod_public>>(
        [&](auto member) {
          if (std::string_view(member.name) == "Id") return;
          Bind(index++, row.*member.pointer);
        });
    Bind(index, row.Id);
    sqlite3_step(statement_);
    sqlite3_reset(statement_);
  }

 private:
  template <class V>
  void Bind(int index, const V& value) {
    if constexpr (std::is_same_v<V, float>)
      sqlite3_bind_double(statement_, index, static_cast<double>(value));
    else
      sqlite3_bind_int(statement_, index, static_cast<int>(value));
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace

int main() {
  const BenchFolder temp;
  const fs::path& folder = temp.path();
  int status = 0;
  {
    engine::AssetStore::SetShareDirectory(THORNVALE_SHARE_DIR);
    engine::Engine engine;
    engine.SetFrameStep(FrameStep);
    engine::Application::SetDataDirectory(folder.string());
    engine::DatabaseConnection::SetTemplateFolder(fs::path(THORNVALE_SHARE_DIR) / "databases");
    engine::PlayerPrefs::SetInt("AutoResGather", 1);

    // The same scene with and without its buildings: the bare frame is what the production adds to.
    Kingdom kingdom;
    engine::SceneManager::SetBuildSettings(
        {{"TitleScene", "", [](engine::Scene) {}},
         {"MainScene1", "", [&kingdom](engine::Scene) { kingdom.Build(); }}});
    engine::SceneManager::LoadScene(1);
    engine.RunFrames(1);
    if (!kingdom.database->dbManagerUser->IsOpen()) {
      std::fprintf(stderr, "the save slot did not open\n");
      return 1;
    }

    // The roster: 1,000 citizens with middling skills; the first 450 work, three to a building.
    for (int i = 0; i < CitizenCount; ++i) {
      auto* citizen = engine::GameObject::Create("Citizen")->AddComponent<CitizenStats>();
      citizen->SetId(2 + i);
      citizen->SetKind("Farmer");
      citizen->unit.happiness = 80 + i % 21;
      citizen->unit.farming = citizen->unit.gathering = citizen->unit.mining = 30 + i % 40;
      citizen->unit.trade = citizen->unit.craft = citizen->unit.leadership = 25 + i % 30;
      kingdom.citizens->citizenList.emplace_back(citizen);
    }
    auto frameTimes = [&](int frames) {
      std::vector<double> us;
      us.reserve(static_cast<std::size_t>(frames));
      for (int f = 0; f < frames; ++f) {
        const auto start = Clock::now();
        engine.Tick();
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
      }
      return us;
    };
    engine.RunFrames(60);
    const double emptyFrame = Median(frameTimes(600));

    // The buildings' rows, as a saved game holds them, rebuilt through the pool.
    engine::Database& slot = kingdom.database->dbManagerUser->Connection();
    {
      engine::Transaction transaction(slot);
      for (int b = 0; b < BuildingCount; ++b) {
        Playerbuildings row;
        row.Id = 2 + b;
        row.Buildingkind = ProducingKinds[b % 5];
        row.Xposition = -100.0f + static_cast<float>(b % 15) * 14.0f;
        row.Zposition = -60.0f + static_cast<float>(b / 15) * 14.0f;
        row.Worker1 = 2 + b * WorkersEach;
        row.Worker2 = 3 + b * WorkersEach;
        row.Worker3 = 4 + b * WorkersEach;
        row.Level = 1 + b % 4;
        slot.Insert(row);
      }
      transaction.Commit();
    }
    kingdom.buildings->LoadBuildings(slot.Query<Playerbuildings>("SELECT * FROM Playerbuildings"));
    engine.RunFrames(3);
    const auto placed = kingdom.buildings->bStatsList.size();
    // Standing buildings cost the physics their ground triggers (each asks every fixed step what it
    // touches, its own building's box among them); that is the physics' figure, printed on its own, and the
    // triggers are switched off for the production's figures.
    const double standingFrame = Median(frameTimes(600));
    for (const auto& b : kingdom.buildings->bStatsList)
      if (engine::Transform* bounds = b->transform()->Find("PlacementBounds"))
        bounds->gameObject()->SetActive(false);

    // The start routine waits 3 s and the loop 1 s more; then one period goes by before the first tick.
    const double period = kingdom.buildings->resourcesAcumulationInterval;
    const double firstTick = engine::Time::realtimeSinceStartupAsDouble() + 4.0 + period;
    while (engine::Time::realtimeSinceStartupAsDouble() < firstTick - 1.0) engine.Tick();
    // From one second before a tick to one second before the next: one whole period, five times over (the
    // machine is shared; the medians keep a frame the system took elsewhere out of the figures).
    const int periodFrames = static_cast<int>(period / FrameStep);
    std::vector<double> periodMeans, periodWorsts;
    for (int p = 0; p < Periods; ++p) {
      const std::vector<double> frames = frameTimes(periodFrames);
      periodMeans.push_back(Mean(frames));
      periodWorsts.push_back(*std::max_element(frames.begin(), frames.end()));
    }

    int produced = 0;
    for (const auto& b : kingdom.buildings->bStatsList)
      if (b && b->generatingResources) ++produced;
    // The bare frame: the same buildings standing, their production loops stopped.
    for (const auto& b : kingdom.buildings->bStatsList) b->StopAllCoroutines();
    engine.RunFrames(5);
    std::vector<double> bareMeans;
    for (int p = 0; p < Periods; ++p) bareMeans.push_back(Mean(frameTimes(periodFrames)));
    const double bareFrame = Median(bareMeans);
    const double average = Median(periodMeans) - bareFrame;
    const double worst = Median(periodWorsts) - bareFrame;

    std::printf(
        "Production: %zu buildings rebuilt from their rows (%d ticking), %d workers of a %d-citizen roster, "
        "period %.0f s at %.0f frames a second\n",
        placed, produced, BuildingCount * WorkersEach, CitizenCount, period, 1.0 / FrameStep);
    std::printf(
        "  the scene's frame: without buildings %.2f us; with them standing %.2f us (their ground triggers "
        "on), "
        "%.2f us (triggers off, production stopped)\n",
        emptyFrame, standingFrame, bareFrame);
    std::printf(
        "  BM_ProductionFrame/Average  %8.2f us   target < 5 us   (mean over the %d frames of a period, net; "
        "median of %d periods)\n",
        average, periodFrames, Periods);
    std::printf(
        "  BM_ProductionFrame/Worst    %8.2f us   target < 1000 us (the frame all %zu tick, net; median of "
        "%d "
        "periods)\n",
        worst, placed, Periods);
    if (placed != static_cast<std::size_t>(BuildingCount) || produced != BuildingCount) {
      std::fprintf(stderr, "not every building was rebuilt and producing\n");
      status = 1;
    }

    // The pause save beside the raw statements.
    RawUpdate raw(kingdom.database->dbManagerUser->Connection().FilePath());
    if (!raw.ok()) {
      std::fprintf(stderr, "the raw statement could not be prepared\n");
      status = 1;
    }
    int round = 0;
    auto change = [&] {
      ++round;
      for (auto& b : kingdom.buildings->bStatsList) b->buildTimeLeft = round;
    };
    auto pauseSave = [&] {
      for (auto& b : kingdom.buildings->bStatsList) b->OnApplicationPause(true);
    };
    auto rawSave = [&] {
      for (auto& b : kingdom.buildings->bStatsList) raw.Write(kingdom.buildings->PrepareDataBuilding(*b));
    };
    auto timed = [&](const std::function<void()>& save) {
      change();
      const auto start = Clock::now();
      save();
      return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    timed(pauseSave);
    timed(rawSave);
    std::vector<double> viaGame, viaRaw;
    for (int run = 0; run < SaveRuns; ++run) {
      if (run % 2 == 0) {
        viaGame.push_back(timed(pauseSave));
        viaRaw.push_back(timed(rawSave));
      } else {
        viaRaw.push_back(timed(rawSave));
        viaGame.push_back(timed(pauseSave));
      }
    }
    const auto stored = slot.QueryValue<int>("SELECT BuildTimeLeft FROM Playerbuildings WHERE Id = ?", 2);
    if (!stored || *stored != round) {
      std::fprintf(stderr, "the last save did not reach the slot\n");
      status = 1;
    }
    const double game = Median(viaGame), plain = Median(viaRaw);
    std::printf("Pause save: %zu rows, one autocommit UPDATE a row (median of %d runs)\n", placed, SaveRuns);
    std::printf("  BM_SaveBuildings/150     %8.3f ms  %6.2f us/row\n", game, 1000.0 * game / BuildingCount);
    std::printf("  BM_RawSaveBuildings/150  %8.3f ms  %6.2f us/row\n", plain, 1000.0 * plain / BuildingCount);
    std::printf("  ratio %.2fx   target <= 1.3x\n", game / plain);
    bench::PrintRatio(game, plain, "at most 1.3");
  }
  return status;
}
