// What the HUD costs: a full refresh of the resource bar (the stock labels and the kingdom's rates over
// 150 working buildings and a roster of 1,000 citizens), and one frame of the touch handling with no
// finger down. Prints figures; never fails on a time.

#include <benchmark/benchmark.h>

#include "bench/BenchScene.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiLayout.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"
#include "game/foundation/GameController.h"
#include "game/interface/InputController.h"
#include "game/interface/UIController.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/BuildingStats.h"
#include "game/kingdom/KingdomController.h"

namespace {

constexpr int buildingCount = 150;
constexpr int citizenCount = 1000;

// A game scene with the hub, the kingdom, the roster, the registry, the HUD and the touch handling.
struct World {
  World() {
    engine = std::make_unique<engine::Engine>();
    input = std::make_unique<engine::InputSystem>(*engine);
    bench::OpenGameScene(*engine, [this] { Build(); });
    Fill();
  }

  void Build() {
    engine::GameObject* hubObject = engine::GameObject::Create("Hub");
    kingdom = hubObject->AddComponent<KingdomController>();
    engine::GameObject* canvas = engine::GameObject::Create("MainCanvas", hubObject->transform());
    engine::GameObject* holder = engine::GameObject::Create("HudLayout", canvas->transform());
    auto* layout = holder->AddComponent<engine::UiLayout>();
    layout->layout = "Hud.json";
    ui = canvas->AddComponent<UIController>();
    ui->HudLayout = layout;
    engine::GameObject* controllers = engine::GameObject::Create("Controllers", hubObject->transform());
    citizens = controllers->AddComponent<CitizenController>();
    buildings = controllers->AddComponent<BuildingController>();
    touches = controllers->AddComponent<InputController>();
    hubObject->AddComponent<GameController>();
  }

  void Fill() {
    for (int i = 1; i <= citizenCount; ++i) bench::AddCitizen(*citizens, i)->SetLevel(1 + i % 60);
    for (int b = 0; b < buildingCount; ++b) {
      BuildingStats* building = bench::AddBuilding(*buildings, b + 2);
      building->ledger.food = 3;
      building->ledger.gold = 2;
      building->ledger.housing = 5;
      // Ten workers each, as many as there are slots, from the roster.
      for (int s = 0; s < 10; ++s) building->ledger.workers[s] = 1 + (b * 10 + s) % citizenCount;
    }
    kingdom->ledger.gold = 12'345;
    kingdom->ledger.RSB = 2;
  }

  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::InputSystem> input;
  KingdomController* kingdom = nullptr;
  UIController* ui = nullptr;
  CitizenController* citizens = nullptr;
  BuildingController* buildings = nullptr;
  InputController* touches = nullptr;
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_ActivateResourcesTexts(benchmark::State& state) {
  World& world = TheWorld();
  for (auto _ : state) {
    world.ui->ActivateResourcesTexts();
    world.ui->hudCalls.clear();
  }
  state.counters["buildings"] = buildingCount;
  state.counters["citizens"] = citizenCount;
}
BENCHMARK(BM_ActivateResourcesTexts)->Unit(benchmark::kMillisecond);

void BM_TheRaycastFunctionWithoutTouch(benchmark::State& state) {
  World& world = TheWorld();
  for (auto _ : state) world.touches->TheRaycastFunction();
}
BENCHMARK(BM_TheRaycastFunctionWithoutTouch)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
