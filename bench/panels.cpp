// What the panels cost on a kingdom of 1,000 citizens (250 of them unemployed, the King apart; 100 dead)
// and 150 buildings: the finder's unemployed search in one step with its panels already made, one step of
// the soldiers' search, a citizen's sheet and bar opened for a worker of the 150th building, a building's
// sheet with ten workers and ten sheltered. Prints figures (microseconds per operation); never fails on a
// time.

#include <benchmark/benchmark.h>

#include "bench/BenchScene.h"

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiLayout.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"
#include "game/foundation/GameController.h"
#include "game/interface/InputController.h"
#include "game/interface/UIController.h"
#include "game/interface/panels/LocationInfoPanel.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/BuildingStats.h"
#include "game/kingdom/KingdomController.h"

namespace {

constexpr int buildingCount = 150;
constexpr int citizenCount = 1000;
constexpr int unemployedCount = 250;
constexpr int deadCount = 100;

using bench::Clock;
constexpr auto Microseconds = bench::Micros;

// A game scene with the hub, the kingdom, the roster, the registry, the HUD and the panels' menus.
struct Kingdom {
  Kingdom() {
    engine::UiLayout::SetFolder(std::string(THORNVALE_SHARE_DIR) + "/ui");
    engine = std::make_unique<engine::Engine>();
    bench::OpenGameScene(*engine, [this] { Build(); });
    Fill();
  }

  engine::GameObject* Menu(engine::GameObject* canvas, const char* name, const char* file) {
    engine::GameObject* menu = engine::GameObject::Create(name, canvas->transform());
    menu->SetActive(false);
    menu->AddComponent<engine::UiLayout>()->layout = file;
    return menu;
  }

  void Build() {
    engine::GameObject* hubObject = engine::GameObject::Create("Hub");
    kingdom = hubObject->AddComponent<KingdomController>();
    engine::GameObject* canvas = engine::GameObject::Create("MainCanvas", hubObject->transform());
    engine::GameObject* hud = engine::GameObject::Create("HudLayout", canvas->transform());
    auto* layout = hud->AddComponent<engine::UiLayout>();
    layout->layout = "Hud.json";
    engine::GameObject* citizenMenu = Menu(canvas, "CitizenInfo", "CitizenPanel.json");
    engine::GameObject* buildingMenu = Menu(canvas, "BuildingInfo", "BuildingPanel.json");
    engine::GameObject* finderMenu = Menu(canvas, "LocationInfo", "Finder.json");
    canvas->SetActive(false);
    ui = canvas->AddComponent<UIController>();
    ui->HudLayout = layout;
    ui->CitizenInfo = citizenMenu;
    ui->BuildingInfo = buildingMenu;
    ui->LocationInfo = finderMenu;
    ui->CitizenLocationScreen = finderMenu;
    canvas->SetActive(true);
    engine::GameObject* controllers = engine::GameObject::Create("Controllers", hubObject->transform());
    citizens = controllers->AddComponent<CitizenController>();
    buildings = controllers->AddComponent<BuildingController>();
    controllers->AddComponent<InputController>();
    hubObject->AddComponent<GameController>();
  }

  void Fill() {
    for (int i = 1; i <= citizenCount; ++i) {
      CitizenStats* citizen = bench::AddCitizen(*citizens, i);
      citizen->SetName("Citizen " + std::to_string(i));
      citizen->SetKind(i % 3 == 0 ? "Soldier" : "Farmer");
      citizen->SetLevel(1 + i % 60);
      citizen->unit.MaxHP = 40;
      citizen->SetHP(30);
      // The last 250 have no work; the others work two buildings in three.
      if (i > 1 && i <= citizenCount - unemployedCount) citizen->SetWorkBuilding(2 + (i % buildingCount));
    }
    for (int d = 0; d < deadCount; ++d) {
      auto* dead = engine::GameObject::Create("Dead")->AddComponent<CitizenStats>();
      dead->SetId(citizenCount + 1 + d);
      dead->SetDead(true);
      citizens->deadCitizenList.emplace_back(dead);
    }
    for (int b = 0; b < buildingCount; ++b) {
      BuildingStats* building = bench::AddBuilding(*buildings, b + 2);
      // With its entrance: a building without one is taken for a decoration once it starts.
      building->entrance = engine::GameObject::Create("Entrance", building->gameObject()->transform())->transform();
      building->SetName("BUILDING_FARM");
      building->ledger.level = 1 + b % 9;
      building->ledger.food = 3;
      for (int s = 0; s < 10; ++s) {
        building->ledger.workers[s] = 2 + (b * 10 + s) % (citizenCount - 1);
        building->ledger.users[s] = 2 + (b * 10 + s + 5) % (citizenCount - 1);
      }
      building->workers.assign(building->ledger.workers.begin(), building->ledger.workers.end());
      building->Users.assign(building->ledger.users.begin(), building->ledger.users.end());
    }
    kingdom->ledger.gold = 12'345;
  }

  std::unique_ptr<engine::Engine> engine;
  KingdomController* kingdom = nullptr;
  UIController* ui = nullptr;
  CitizenController* citizens = nullptr;
  BuildingController* buildings = nullptr;
};

Kingdom& TheKingdom() {
  static Kingdom kingdom;
  return kingdom;
}

void BM_FinderSearch(benchmark::State& state) {
  Kingdom& k = TheKingdom();
  LocationInfoPanel& finder = *k.ui->locationPanel();
  // The unemployed's panels are made once: the search reuses them.
  k.ui->FillCitizenLocationGrid(2);
  k.engine->RunFrames(1);
  double fill = 0.0, step = 0.0;
  std::int64_t n = 0;
  CitizenStats* last = k.citizens->citizenList.back().get();
  for (auto _ : state) {
    finder.ClearLocationGrid();
    Clock::time_point start = Clock::now();
    for (std::size_t position = 1; position < k.citizens->citizenList.size(); ++position)
      if (CitizenStats* c = k.citizens->citizenList[position].get(); c->WorkBuilding() == 0) finder.AssignFindPannel(*c);
    fill += Microseconds(Clock::now() - start);
    // One step of the soldiers' search with the grid full: one more panel found and placed.
    finder.grid.grid()->transform()->GetChild(0)->gameObject()->SetActive(false);
    start = Clock::now();
    finder.AssignFindPannel(*last);
    step += Microseconds(Clock::now() - start);
    ++n;
  }
  state.counters["unemployed_fill_us"] = fill / static_cast<double>(n);
  state.counters["step_us"] = step / static_cast<double>(n);
  state.counters["panels"] = finder.grid.ShownCount();
}
BENCHMARK(BM_FinderSearch)->Unit(benchmark::kMillisecond);

void BM_OpenCitizenPanel(benchmark::State& state) {
  Kingdom& k = TheKingdom();
  BuildingStats* building = k.buildings->bStatsList.back().get();
  CitizenStats* worker = nullptr;
  for (const auto& c : k.citizens->citizenList)
    if (c->Id() == building->workers[0]) worker = c.get();
  double open = 0.0;
  std::int64_t n = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    k.ui->LoadCitizenStats(*worker);
    k.ui->CitizenSelected();
    open += Microseconds(Clock::now() - start);
    ++n;
    k.ui->hudCalls.clear();
  }
  state.counters["open_us"] = open / static_cast<double>(n);
}
BENCHMARK(BM_OpenCitizenPanel)->Unit(benchmark::kMicrosecond);

void BM_OpenBuildingPanel(benchmark::State& state) {
  Kingdom& k = TheKingdom();
  BuildingStats* building = k.buildings->bStatsList.back().get();
  k.buildings->SetSelectedBuilding(building);
  double open = 0.0;
  std::int64_t n = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    k.ui->LoadBuildingStats(*building);
    open += Microseconds(Clock::now() - start);
    ++n;
    k.ui->hudCalls.clear();
  }
  state.counters["open_building_us"] = open / static_cast<double>(n);
}
BENCHMARK(BM_OpenBuildingPanel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
