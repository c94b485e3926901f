// The castle menu's standing commands over a large roster, in the first map as the executable sets it
// up, on a slot of 1,000 living citizens (farmers).
//   command_us      median of 50 presses of the flee command: its row written and every living citizen's
//                   flag and limit set: target under 1,000 us
//   focus_us        one food focus over 150 farms with 300 free places and 1,000 jobless farmers
//   hires_us        the same 300 hires made directly (CitizenGoToWork, the citizens and farms the focus
//                   chose), same run
//   ratio_to_hires  focus / hires: target at most 1.25; `hired` counts the places the focus filled
// Prints figures; never fails on a time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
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
#include "game/citizens/CitizenController.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/BuildingStats.h"

namespace fs = std::filesystem;

namespace {

constexpr int Living = 1000;
constexpr int Farms = 150;
constexpr int Runs = 50;
using Clock = std::chrono::steady_clock;

using bench::Median;
using bench::UsSince;

bool PrepareSlot(const fs::path& folder) {
  return bench::PrepareFirstMapSlot(folder, Living - 2, 0, [](engine::Database& db) {
    db.Execute("UPDATE Kingdom SET NewGame = 0, Map = 1, Storage = 100000, Housing = 5000, NCitizens = " +
               std::to_string(Living));
  });
}

struct Figures {
  double command = 0, focus = 0, hires = 0;
  int hired = 0;
  bool ok = false;
};

// 150 farms beside the castle, eight of their ten places taken by citizens the roster does not hold.
std::vector<BuildingStats*> PlaceFarms(BuildingController& buildings) {
  std::vector<BuildingStats*> farms;
  for (int i = 0; i < Farms; ++i) {
    engine::GameObject* object = engine::GameObject::Create("BenchFarm");
    object->transform()->SetPosition({static_cast<float>(i % 15) * 4.0f, 0, 20.0f + static_cast<float>(i / 15) * 4.0f});
    auto* farm = object->AddComponent<BuildingStats>();
    farm->id = 50000 + i;
    farm->buldingKind = 3;
    farm->SetName("BUILDING_FARM");
    farm->ledger.food = 4;
    farm->entrance = engine::GameObject::Create("Entrance", object->transform())->transform();
    for (int s = 0; s < 8; ++s) farm->HireMe(900000 + i * 10 + s);
    buildings.bStatsList.emplace_back(farm);
    farms.push_back(farm);
  }
  return farms;
}

// Every farm's two free places emptied again and their citizens jobless.
std::vector<std::pair<CitizenStats*, BuildingStats*>> Undo(CitizenController& roster,
                                                           const std::vector<BuildingStats*>& farms) {
  std::vector<std::pair<CitizenStats*, BuildingStats*>> hires;
  for (BuildingStats* farm : farms)
    for (int s = 8; s < 10; ++s) {
      const int id = farm->ledger.workers[static_cast<std::size_t>(s)];
      if (id == 0) continue;
      CitizenStats* citizen = roster.GetCitizenById(id);
      farm->FireMe(id);
      if (!citizen) continue;
      citizen->SetWorkBuilding(0);
      hires.emplace_back(citizen, farm);
    }
  return hires;
}

Figures Measure() {
  Figures f;
  const BenchFolder temp;
  engine::Engine engine;
  engine::Application::SetDataDirectory(temp.path().string());
  if (!GameSetup::Configure(GameSetup::DefaultShareDirectory()) || !PrepareSlot(temp.path())) return f;
  engine::PlayerPrefs::SetInt("CurrentSavedPlay", 0);
  const bool finished = LoadFirstMapUntilCitizensAreIn(engine);
  const GameController* hub = GameController::OfScene();
  CitizenController* roster = hub ? hub->citizControl.get() : nullptr;
  BuildingController* buildings = hub ? hub->buildingControl.get() : nullptr;
  if (!finished || !roster || !buildings || roster->citizenList.size() < static_cast<std::size_t>(Living)) return f;

  std::vector<double> command;
  for (int i = 0; i < Runs; ++i) {
    const auto start = Clock::now();
    roster->SetCombatHPAmountToFleeCommand(i % 2 == 0 ? 30 : 40);
    command.push_back(UsSince(start));
  }

  for (const auto& citizen : roster->citizenList)
    if (citizen) citizen->SetFarming(10);
  const std::vector<BuildingStats*> farms = PlaceFarms(*buildings);
  engine.RunFrames(2);
  // A first focus warms what both sides touch; then the direct hires and the focus again, each timed.
  roster->ResourceFocusCommand(1);
  const auto hires = Undo(*roster, farms);
  f.hired = static_cast<int>(hires.size());
  engine.RunFrames(2);
  auto start = Clock::now();
  for (const auto& [citizen, farm] : hires) roster->CitizenGoToWork(citizen, farm->gameObject());
  f.hires = UsSince(start);
  Undo(*roster, farms);
  engine.RunFrames(2);
  start = Clock::now();
  roster->ResourceFocusCommand(1);
  f.focus = UsSince(start);
  f.command = Median(command);
  f.ok = true;
  return f;
}

void BM_Commands(benchmark::State& state) {
  Figures figures;
  for (auto _ : state) figures = Measure();
  if (!figures.ok) {
    state.SkipWithError("the first map or its slot could not be set up");
    return;
  }
  state.counters["command_us"] = figures.command;
  state.counters["focus_us"] = figures.focus;
  state.counters["hires_us"] = figures.hires;
  state.counters["ratio_to_hires"] = figures.focus / figures.hires;
  state.counters["hired"] = figures.hired;
  std::printf("bench_commands: flee command over %d living %.0f us (target under 1,000); food focus %.0f us, "
              "the same %d hires directly %.0f us, ratio %.2f (target at most 1.25)\n",
              Living, figures.command, figures.focus, figures.hired, figures.hires, figures.focus / figures.hires);
}

}  // namespace

BENCHMARK(BM_Commands)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
