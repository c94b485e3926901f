#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour/BehaviourTree.h"
#include "engine/behaviour/BehaviourTreeLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavRuntime.h"
#include "engine/navigation/NavTileBuilder.h"
#include "engine/navigation/NavWorld.h"
#include "engine/platform/Analytics.h"
#include "game/assets/PoolingSystem.h"
#include "game/combat/EnemyStats.h"
#include "game/foundation/EventManager.h"
#include "game/interface/InputController.h"
#include "game/kingdom/KingdomFixture.h"
#include "tests/game/combat/SeenUnit.h"
#include "engine/navigation/NavFixture.h"

namespace combattest {

// A game scene with an invasion: the kingdom's scene, the event bus, the input's menu gate, open ground
// 320 m across as the walkable mesh, and the roster's figure pool holding a plain enemy figure (an enemy
// unit with its agent) under every name the human faction's tables spawn. A walled meadow round
// (100, 0, 100) is ground out of reach.
class WaveScene : public kingdomtest::KingdomScene {
 protected:
  void SetUp() override {
    KingdomScene::SetUp();
    static const engine::NavTileData tiles = engine::NavTileBuilder::Build(nav_test::FlatGround(
        160.0f, {{95, 95, 105, 97}, {95, 103, 105, 105}, {95, 95, 97, 105}, {103, 95, 105, 105}}));
    engine::BehaviourTreeLibrary::SetFolder(std::string(THORNVALE_SHARE_DIR) + "/behaviour");
    std::string error;
    ASSERT_TRUE(runtime.Load(tiles, error)) << error;
    bus = engine::GameObject::Create("Bus")->AddComponent<EventManager>();
    input = engine::GameObject::Create("Input")->AddComponent<InputController>();
    hub->inputControl = input;
    kingdom->ledger.storage = 10'000;
    auto* poolObject = engine::GameObject::Create("CitizenPool");
    pool = poolObject->AddComponent<PoolingSystem>();
    citizens->CitizenPool = pool;
    for (const char* name : {"EnemyThief", "EnemySoldier2", "EnemySoldier3", "EnemyRanger", "EnemyKnight", "Mimic"})
      pool->AddPoolingItemWithoutInstance(Figure(name));
    enemies->TakeHub(*hub);
    engine::Analytics::Clear();
  }

  // The agents leave the crowd before the mesh goes.
  void TearDown() override {
    for (auto* agent : engine::FindObjectsOfType<engine::NavAgent>()) agent->SetEnabled(false);
    KingdomScene::TearDown();
  }

  // An inactive enemy figure: the unit and its agent.
  engine::GameObject* Figure(const std::string& name) {
    auto* figure = engine::GameObject::Create(name);
    figure->SetActive(false);
    figure->AddComponent<engine::NavAgent>();
    auto* tree = figure->AddComponent<engine::BehaviourTree>();
    tree->tree = "UnitCombat.json";
    auto* unit = figure->AddComponent<EnemyStats>();
    unit->agent = figure->GetComponent<engine::NavAgent>();
    unit->combatBehavoiur = tree;
    unit->unit.dieAnimationInterval = 1.0f;
    Seen(*figure->transform());
    return figure;
  }

  // The wave after `lastWave` from a kingdom of `population`, of the human faction (whose scum are not drawn).
  void StartHumanWave(int lastWave, int population) {
    SQL::Tablas::EnemyWaves row;
    row.WaveNum = lastWave;
    row.GoldReward = 10;
    row.Faction = 1;
    data->UpdateRecord(row);
    kingdom->SetNCitizens(population);
    enemies->LoadEnemyWave();
    enemies->waveFaction = 2;
  }

  std::vector<EnemyStats*> Live() const {
    std::vector<EnemyStats*> out;
    for (const auto& unit : enemies->enemyList)
      if (auto* enemy = dynamic_cast<EnemyStats*>(unit.get())) out.push_back(enemy);
    return out;
  }

  int Screens() const { return static_cast<int>(Calls("WaveEndedScreen(").size()); }

  engine::NavRuntime runtime;
  EventManager* bus = nullptr;
  InputController* input = nullptr;
  PoolingSystem* pool = nullptr;
};

}  // namespace combattest
