#pragma once

// The benchmarks' shared set-ups, so that each program says only what it measures:
//   - a kingdom of N citizens and M buildings on the first map, as the executable sets the game up
//     (FirstMapGame with PrepareFirstMapSlot), or built in memory in a game scene of its own
//     (OpenGameScene with AddCitizen and AddBuilding);
//   - flat test ground with N agents: the ground (FlatGround) and the game scene a fight or a spell
//     needs on it (BuildFlatGroundScene);
//   - the figures' helpers: those of BenchFigures.h, and PooledCopies.
// Everything is inline: a benchmark includes this header and links nothing more.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "bench/BenchFigures.h"
#include "bench/BenchFolder.h"
#include "bench/FarmerRows.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/data/Database.h"
#include "engine/data/DatabaseConnection.h"
#include "engine/data/Transaction.h"
#include "engine/navigation/NavGeometry.h"
#include "game/assets/AssetSpawner.h"
#include "game/assets/PoolingSystem.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"
#include "game/combat/EnemyController.h"
#include "game/data/AccessDb.h"
#include "game/data/DataManager.h"
#include "game/data/tables/Playerbuildings.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameController.h"
#include "game/interface/InputController.h"
#include "game/interface/UIController.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/BuildingStats.h"
#include "game/kingdom/KingdomController.h"
#include "game/localisation/TextManager.h"

namespace bench {

// ---- A kingdom on the first map, as the executable sets the game up ----

// Slot 0's working file in `folder`: the shipped first slot with `farmers` farmers after the King and
// Sancho, and `buildings` buildings (houses, farms and sawmills in rows of 15, 20 m apart) after the
// template's castle rows; `more` changes the file further in the same transaction.
inline bool PrepareFirstMapSlot(const std::filesystem::path& folder, int farmers, int buildings = 0,
                                const std::function<void(engine::Database&)>& more = {}) {
  const std::filesystem::path file = folder / "SaveSlot1.bytes";
  std::filesystem::remove(file);
  std::filesystem::copy_file(std::filesystem::path(THORNVALE_SHARE_DIR) / "databases" / "SaveSlot1.sqlite", file);
  engine::Database db;
  if (!db.OpenFile(file, false)) return false;
  engine::Transaction together(db);
  InsertFarmers(db, farmers);
  const int kinds[] = {3, 4, 6};
  for (int i = 0; i < buildings; ++i) {
    SQL::Tablas::Playerbuildings row;
    row.Id = 2 + i;
    row.Buildingkind = kinds[i % 3];
    row.Level = 1;
    row.Xposition = static_cast<float>(-150 + (i % 15) * 20);
    row.Zposition = static_cast<float>(-150 + (i / 15) * 20);
    db.Insert(row);
  }
  if (more) more(db);
  together.Commit();
  return true;
}

// The game as the executable sets it up, in a fresh folder of its own (removed when the benchmark
// ends), with slot 0 made by `prepareSlot` and named in the preferences. `ready()` is false, with a line
// naming the benchmark on stderr, when the shipped files or the slot could not be set up.
class FirstMapGame {
 public:
  FirstMapGame(const char* benchmark, const std::function<bool(const std::filesystem::path&)>& prepareSlot) {
    engine::Application::SetDataDirectory(folder_.path().string());
    ready_ = GameSetup::Configure(GameSetup::DefaultShareDirectory()) && prepareSlot(folder_.path());
    if (!ready_) {
      std::fprintf(stderr, "%s: the game or its slot could not be set up\n", benchmark);
      return;
    }
    engine::PlayerPrefs::SetInt("CurrentSavedPlay", 0);
  }

  bool ready() const { return ready_; }
  const std::filesystem::path& folder() const { return folder_.path(); }
  engine::Engine& engine() { return engine_; }

 private:
  // The folder first, so that the engine closes its files before the folder goes.
  const BenchFolder folder_;
  engine::Engine engine_;
  bool ready_ = false;
};

// ---- A kingdom built in memory ----

// Opens a game scene (build index 1; the title scene is empty) that `build` fills, and runs its first
// two frames.
inline void OpenGameScene(engine::Engine& engine, std::function<void()> build) {
  engine::SceneManager::SetBuildSettings({
      {"TitleScene", "", [](engine::Scene) {}},
      {"MainScene1", "", [build = std::move(build)](engine::Scene) { build(); }},
  });
  engine::SceneManager::LoadScene(1);
  engine.RunFrames(2);
}

// A living citizen of the roster, with its id; the caller sets the rest.
inline CitizenStats* AddCitizen(CitizenController& roster, int id, const char* objectName = "Citizen") {
  auto* citizen = engine::GameObject::Create(objectName)->AddComponent<CitizenStats>();
  citizen->SetId(id);
  roster.citizenList.emplace_back(citizen);
  return citizen;
}

// A building of the registry, with its id; the caller sets the rest.
inline BuildingStats* AddBuilding(BuildingController& registry, int id) {
  auto* building = engine::GameObject::Create("Building")->AddComponent<BuildingStats>();
  building->id = id;
  registry.bStatsList.emplace_back(building);
  return building;
}

// ---- Flat test ground ----

// A flat square of ground, 2 x `half` metres a side round the origin, with nothing on it.
class FlatGround : public engine::NavGeometry {
 public:
  explicit FlatGround(float half = 100.0f) : half_(half) {}
  void Bounds(float min[3], float max[3]) const override {
    min[0] = min[2] = -half_;
    max[0] = max[2] = half_;
    min[1] = max[1] = 0.0f;
  }
  void Triangles(float, float, float, float, std::vector<float>& v, std::vector<int>& t) const override {
    const int base = static_cast<int>(v.size() / 3);
    v.insert(v.end(), {-half_, 0, -half_, half_, 0, -half_, half_, 0, half_, -half_, 0, half_});
    t.insert(t.end(), {base, base + 3, base + 1, base + 1, base + 3, base + 2});
  }
  bool Blocked(float, float) const override { return false; }

 private:
  float half_;
};

// A pool with its spawner that makes no copies ahead.
inline PoolingSystem* Pool(const char* name, engine::Transform* parent) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  auto* pooling = object->AddComponent<PoolingSystem>();
  pooling->assetSpawner = object->AddComponent<AssetSpawner>();
  pooling->defaultPoolAmount = 0;
  return pooling;
}

// The copies the scene's pools hold, shown or not, all entries together.
inline int PooledCopies() {
  int copies = 0;
  for (const PoolingSystem* pool : engine::FindObjectsOfType<PoolingSystem>(true))
    for (const auto& list : pool->pooledItems) copies += static_cast<int>(list.size());
  return copies;
}

// The game scene a fight on flat test ground needs, short of its hub's GameController.
struct FlatGroundScene {
  engine::GameObject* hub = nullptr;
  engine::GameObject* controllers = nullptr;
  CitizenController* roster = nullptr;
  EnemyController* invasion = nullptr;
};

// Builds that scene in the scene being loaded: the kingdom and the bus on the hub, the game data and
// slot 1 with the data manager, the canvas with the HUD and the texts, the roster with its figure and
// marker pools, the input and the invasion with its aura and marker pools. `more` adds what the
// benchmark needs beside them; then the hub wakes (its GameController comes last).
inline FlatGroundScene BuildFlatGroundScene(const std::function<void(FlatGroundScene&)>& more = {}) {
  FlatGroundScene scene;
  scene.hub = engine::GameObject::Create("GameController");
  scene.hub->AddComponent<KingdomController>();
  scene.hub->AddComponent<EventManager>();
  engine::GameObject* data = engine::GameObject::Create("Data", scene.hub->transform());
  auto* access = data->AddComponent<AccessDb>();
  const auto connection = [data](const char* name, const char* file, bool readOnly) {
    engine::GameObject* object = engine::GameObject::Create(name, data->transform());
    object->SetActive(false);
    auto* db = object->AddComponent<engine::DatabaseConnection>();
    db->databaseTemplate = file;
    db->readOnly = readOnly;
    object->SetActive(true);
    return db;
  };
  access->dbManagerStatic = connection("GameData", "GameData", true);
  access->dbManagerUser = connection("SaveSlot", "SaveSlot1", false);
  data->AddComponent<DataManager>();
  engine::GameObject* canvas = engine::GameObject::Create("MainCanvas", scene.hub->transform());
  canvas->AddComponent<UIController>();
  canvas->AddComponent<TextManager>();
  engine::GameObject* rosterObject = engine::GameObject::Create("CitizenController", scene.hub->transform());
  scene.roster = rosterObject->AddComponent<CitizenController>();
  scene.roster->CitizenPool = Pool("CitizenPool", rosterObject->transform());
  scene.roster->CitizenMarker = Pool("CitizenMarker", rosterObject->transform());
  scene.controllers = engine::GameObject::Create("Controllers", scene.hub->transform());
  scene.controllers->AddComponent<InputController>();
  scene.invasion = scene.controllers->AddComponent<EnemyController>();
  scene.invasion->enemyParticles = Pool("EnemyAuras", scene.controllers->transform());
  scene.invasion->EnemyMarker = Pool("EnemyMarkers", scene.controllers->transform());
  if (more) more(scene);
  scene.hub->AddComponent<GameController>();
  return scene;
}

}  // namespace bench
