// The citizens' behaviour budget with 1,000 citizens carrying the shipped trees and the game's tasks, on
// flat ground with the real crowd: in peace and under attack, the behaviour cost of each frame (the
// budget's ticks with what the tasks do in them), the whole frame beside it (crowd and routines
// included), the one-off frames (the lists filled, every citizen alerted), frames per pass and the
// longest wait between two ticks of one citizen's tree.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/BenchScene.h"
#include "engine/behaviour/BehaviourTree.h"
#include "engine/behaviour/BehaviourTreeLibrary.h"
#include "engine/core/Core.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavRuntime.h"
#include "engine/navigation/NavTileBuilder.h"
#include "game/citizens/CitizenController.h"
#include "game/combat/EnemyController.h"

namespace {

using bench::Clock;
using bench::Percentile;

struct Kingdom {
  static constexpr int citizens = 1000;
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
  engine::NavRuntime ground;
  CitizenController* roster = nullptr;
  EnemyController* enemies = nullptr;
  double tickNs = 0.0;
  std::unordered_map<const engine::BehaviourTree*, int> lastTick;
  int longestWait = 0;
  double fillUs = 0.0, alertUs = 0.0;

  Kingdom() {
    std::string error;
    if (!ground.Load(engine::NavTileBuilder::Build(bench::FlatGround()), error)) throw std::runtime_error(error);
    engine::BehaviourTreeLibrary::SetFolder(std::string(THORNVALE_SOURCE_DIR) + "/content/behaviour");
    auto* controllers = engine::GameObject::Create("Controllers");
    enemies = controllers->AddComponent<EnemyController>();
    roster = engine::GameObject::Create("CitizenController")->AddComponent<CitizenController>();
    roster->budget.Wake(*roster, roster->citizenList, nullptr, enemies);
    roster->alert.Wake(roster->citizenList, enemies);
    roster->budget.tick = [this](engine::BehaviourTree* tree) {
      if (!tree) return;
      const auto start = Clock::now();
      tree->Tick();
      tickNs += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
      const int frame = engine::Time::frameCount();
      auto [at, added] = lastTick.try_emplace(tree, frame);
      if (!added) {
        longestWait = std::max(longestWait, frame - at->second);
        at->second = frame;
      }
    };
    for (int i = 0; i < citizens; ++i) {
      auto* figure = engine::GameObject::Create("Citizen");
      figure->SetTag("Citizen");
      figure->transform()->SetPosition({-90.0f + static_cast<float>(i % 40) * 4.5f, 0, -90.0f + (i / 40) * 7.0f});
      auto* c = figure->AddComponent<CitizenStats>();
      c->SetId(i + 1);
      c->SetHP(50);
      c->SetLevel(1 + i % 60);
      c->agent = figure->AddComponent<engine::NavAgent>();
      engine::GameObject::Create("Body", figure->transform());
      engine::GameObject::Create("Equipment", figure->transform());
      c->workBehavoiur = Tree(figure, "CitizenWork.json");
      c->spareBehavoiur = Tree(figure, "CitizenSpare.json");
      c->combatBehavoiur = Tree(figure, "UnitCombat.json");
      // Half of them are at work; the others spend their spare time.
      if (i % 2 == 0) c->SetWorking(true);
      c->autoMoving = i % 2 == 1;
      roster->citizenList.emplace_back(c);
    }
    engine->RunFrames(2);
    const auto start = Clock::now();
    roster->budget.FillLists();
    fillUs = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  }

  static engine::BehaviourTree* Tree(engine::GameObject* figure, const char* file) {
    auto* tree = figure->AddComponent<engine::BehaviourTree>();
    tree->tree = file;
    tree->EnableBehavior();
    return tree;
  }
};

Kingdom& Shared() {
  static Kingdom kingdom;
  return kingdom;
}

// Runs passes one after the other for `frames` frames, timing each frame's behaviour and the frame.
void RunPasses(benchmark::State& state, bool underAttack) {
  Kingdom& k = Shared();
  k.enemies->kingdomUnderAttack = underAttack;
  k.longestWait = 0;
  k.lastTick.clear();
  if (underAttack) {
    const auto start = Clock::now();
    k.roster->GeneralAlert(false);
    k.alertUs = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  }
  std::vector<double> behaviour, whole;
  int passes = 0, passFrames = 0;
  for (auto _ : state) {
    if (!k.roster->budget.PassRunning()) {
      k.roster->FragmentedBehaviourCalls();
      ++passes;
    }
    k.tickNs = 0.0;
    const auto start = Clock::now();
    k.engine->Tick();
    whole.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    behaviour.push_back(k.tickNs / 1000.0);
    ++passFrames;
  }
  state.counters["frame_median_us"] = Percentile(behaviour, 0.5);
  state.counters["frame_p99_us"] = Percentile(behaviour, 0.99);
  state.counters["whole_frame_median_us"] = Percentile(whole, 0.5);
  state.counters["frames_per_pass"] = passes > 0 ? static_cast<double>(passFrames) / passes : 0.0;
  state.counters["longest_wait_frames"] = k.longestWait;
  state.counters["fill_lists_us"] = k.fillUs;
  if (underAttack) state.counters["alert_all_us"] = k.alertUs;
  if (underAttack) k.roster->GeneralCalm();
}

void BM_BudgetInPeace(benchmark::State& state) { RunPasses(state, false); }
void BM_BudgetUnderAttack(benchmark::State& state) { RunPasses(state, true); }

BENCHMARK(BM_BudgetInPeace)->Iterations(1500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BudgetUnderAttack)->Iterations(2100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
