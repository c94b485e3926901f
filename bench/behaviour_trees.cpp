// The cost of one tick of each shipped behaviour tree, over 3,000 figures carrying all three trees.
// Until the units' task classes exist, stand-in tasks take their places: a condition that reads the
// unit and succeeds, an action that writes to it and succeeds, so every tick walks the tree's busiest
// path. The figures printed: nanoseconds per tick, and the heap bytes one figure's three trees hold.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <vector>

#include "engine/behaviour/Action.h"
#include "engine/behaviour/BehaviourTree.h"
#include "engine/behaviour/BehaviourTreeLibrary.h"
#include "engine/behaviour/BehaviourTreeManager.h"
#include "engine/behaviour/TaskRegistration.h"
#include "engine/core/Core.h"
#include "game/citizens/CitizenStats.h"
#include "game/citizens/UnitTaskList.h"

namespace {

// Counts the bytes malloc has handed out and not had back. Large blocks that malloc maps
// separately are reported in another field and are not in this figure. It is signed, so two
// readings can be subtracted whichever is larger.
long long HeapInUse() { return static_cast<long long>(mallinfo2().uordblks); }

// OnUpdate reads behave_citizen directly, so the reference must be set before the first tick. A
// level of 0 already succeeds; only a negative one fails.
class StandInCondition : public engine::Conditional {
 public:
  engine::Ref<Character> behave_citizen;
  engine::TaskStatus OnUpdate() override {
    return behave_citizen->Level() >= 0 ? engine::TaskStatus::Success : engine::TaskStatus::Failure;
  }
};

// Success comes back at once, never Running, so the action is finished within the tick that starts
// it. Happiness is raised on every run, so the figures' state carries over from one benchmark to
// the next.
class StandInAction : public engine::Action {
 public:
  engine::Ref<Character> behave_citizen;
  engine::TaskStatus OnUpdate() override {
    behave_citizen->SetHappiness(behave_citizen->Happiness() + 1);
    return engine::TaskStatus::Success;
  }
};

void GiveStandInBodies() {
  // Static, so the registrations outlive this call and last until the program ends.
  static std::vector<std::unique_ptr<engine::TaskRegistration<StandInCondition>>> conditions;
  static std::vector<std::unique_ptr<engine::TaskRegistration<StandInAction>>> actions;
  for (const auto& task : UnitTaskList()) {
    // A task that already has a body keeps it, and its real cost is then part of the tick.
    if (engine::TaskRegistry::BodyOf(task.name)) continue;
    if (task.kind == engine::TaskKind::Conditional)
      conditions.push_back(std::make_unique<engine::TaskRegistration<StandInCondition>>(
          task.name.c_str(), [](engine::TaskFieldList<StandInCondition>& f) {
            f.Add("behave_citizen", &StandInCondition::behave_citizen);
          }));
    else
      actions.push_back(std::make_unique<engine::TaskRegistration<StandInAction>>(
          task.name.c_str(), [](engine::TaskFieldList<StandInAction>& f) {
            f.Add("behave_citizen", &StandInAction::behave_citizen);
          }));
  }
}

struct Figures {
  static constexpr int count = 3000;
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
  engine::BehaviourTreeManager* manager = nullptr;
  // Filled in step: the same index in all three is the same figure.
  std::vector<engine::BehaviourTree*> work, spare, combat;
  long long bytesPerFigure = 0;

  Figures() {
    GiveStandInBodies();
    engine::BehaviourTreeLibrary::SetFolder(std::string(THORNVALE_SOURCE_DIR) + "/content/behaviour");
    manager = engine::GameObject::Create("Behaviour")->AddComponent<engine::BehaviourTreeManager>();
    // The definitions are read once, before the figures are counted.
    for (const char* file : {"CitizenWork.json", "CitizenSpare.json", "UnitCombat.json"})
      engine::BehaviourTreeLibrary::Load(file);
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < count; ++i) {
      auto* figure = engine::GameObject::Create("Citizen");
      figure->AddComponent<CitizenStats>();
      objects.push_back(figure);
    }
    // Read after the objects, their CitizenStats and the definitions exist, so that only what the
    // trees add is counted.
    const long long before = HeapInUse();
    for (auto* figure : objects) {
      work.push_back(Tree(figure, "CitizenWork.json"));
      spare.push_back(Tree(figure, "CitizenSpare.json"));
      combat.push_back(Tree(figure, "UnitCombat.json"));
    }
    // The growth of the three pointer vectors is included: at 8 bytes a pointer, at least 24 bytes
    // a figure. The division drops any fraction.
    bytesPerFigure = (HeapInUse() - before) / count;
  }

  static engine::BehaviourTree* Tree(engine::GameObject* figure, const char* file) {
    auto* tree = figure->AddComponent<engine::BehaviourTree>();
    tree->tree = file;
    tree->EnableBehavior();
    return tree;
  }
};

// Built on the first call, before that benchmark's timed loop, then shared by all three
// benchmarks.
Figures& Shared() {
  static Figures figures;
  return figures;
}

void TickEach(benchmark::State& state, std::vector<engine::BehaviourTree*> Figures::*role) {
  auto& figures = Shared();
  const auto& trees = figures.*role;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(figures.manager->Tick(trees[i]));
    // Each iteration ticks the next figure's tree: after index 2999 it returns to 0, so a tree
    // comes round again only after the 2,999 others.
    if (++i == trees.size()) i = 0;
  }
  // Covers all three trees of a figure, so each benchmark reports the same number whichever role
  // it ticks.
  state.counters["heap_bytes_per_figure"] = static_cast<double>(figures.bytesPerFigure);
}

void BM_TickWorkTree(benchmark::State& state) { TickEach(state, &Figures::work); }
void BM_TickSpareTree(benchmark::State& state) { TickEach(state, &Figures::spare); }
void BM_TickCombatTree(benchmark::State& state) { TickEach(state, &Figures::combat); }

BENCHMARK(BM_TickWorkTree);
BENCHMARK(BM_TickSpareTree);
BENCHMARK(BM_TickCombatTree);

}  // namespace

BENCHMARK_MAIN();
