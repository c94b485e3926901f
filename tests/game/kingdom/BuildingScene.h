/*
 * Extends the kingdom test scene with what the building tests share: a pool of templates wired
 * into the building controller, and a recorder of two loading events. Row and Slot make the rows
 * that a test passes to LoadBuildings. TearDown takes the listeners off before the base scene
 * goes, because they write into this fixture.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/assets/PoolingSystem.h"
#include "game/data/tables/Playerbuildings.h"
#include "game/foundation/EventManager.h"
#include "game/kingdom/BuildingStats.h"
#include "tests/game/kingdom/KingdomFixture.h"

namespace kingdomtest {

// The kingdom scene with a buildings' pool holding a few building templates, and a record of the
// loading events in the order they came.
class BuildingScene : public KingdomScene {
 protected:
  void SetUp() override {
    KingdomScene::SetUp();
    // A fatal failure in the base SetUp ends just that function, so it is checked here before the
    // scene it builds is used.
    if (HasFatalFailure()) return;
    engine::GameObject* poolObject = engine::GameObject::Create("BuildingPool");
    // The pool stays inactive until its templates are listed, so whatever it does on activation
    // finds the full list.
    poolObject->SetActive(false);
    pool = poolObject->AddComponent<PoolingSystem>();
    for (const char* type : {"House", "Farm", "Mine", "LettuceField"}) {
      engine::GameObject* templ = engine::GameObject::Create(type);
      templ->SetActive(false);
      auto* stats = templ->AddComponent<BuildingStats>();
      if (std::string(type) != "LettuceField")
        stats->entrance = engine::GameObject::Create("Entrance", templ->transform())->transform();
      else
        stats->isDecoration = true;
      pool->poolingItems.push_back({templ, 1});
    }
    poolObject->SetActive(true);
    buildings->BuildingPrefabs = pool;
    engine::GameObject::Create("Events")->AddComponent<EventManager>();
    engine.RunFrames(1);
    for (const char* name : {"FinishLoadingBuildings", "CheckBuildingObjectives"}) {
      listeners.push_back(EventManager::MakeListener([this, name] { events.push_back(name); }));
      EventManager::StartListening(name, listeners.back());
    }
  }

  void TearDown() override {
    // Relies on SetUp's order: index 0 is FinishLoadingBuildings. If SetUp returned early the list
    // is empty and nothing is taken off.
    for (std::size_t i = 0; i < listeners.size(); ++i)
      EventManager::StopListening(i == 0 ? "FinishLoadingBuildings" : "CheckBuildingObjectives", listeners[i]);
    KingdomScene::TearDown();
  }

  static SQL::Tablas::Playerbuildings Row(int id, int kind, int level, float x = 0.0f, float z = 0.0f) {
    SQL::Tablas::Playerbuildings row;
    row.Id = id;
    row.Buildingkind = kind;
    row.Level = level;
    row.Xposition = x;
    row.Zposition = z;
    return row;
  }
  // The two reserved rows every slot holds, then `rows`.
  static std::vector<SQL::Tablas::Playerbuildings> Slot(std::vector<SQL::Tablas::Playerbuildings> rows) {
    // The caller's rows follow these two, so a test finds its first one at index 2.
    std::vector<SQL::Tablas::Playerbuildings> all{Row(0, 0, 1), Row(1, 1, 1)};
    all.insert(all.end(), rows.begin(), rows.end());
    return all;
  }

  PoolingSystem* pool = nullptr;
  std::vector<EventManager::Listener> listeners;
  std::vector<std::string> events;
};

}  // namespace kingdomtest
