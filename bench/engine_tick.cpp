// The cost of one frame when the world is large but quiet: objects whose components do no per-frame
// work, and routines all waiting on one shared wait that is not yet due. Prints figures; never fails.
#include <benchmark/benchmark.h>

#include "engine/core/Core.h"

namespace {

// A component with no per-frame work, like most of a scene's scenery and data holders.
class Scenery : public engine::Component {
 public:
  int value = 0;
};

// Every routine waits on this one object, as the game's routines share their common periods.
const engine::WaitForSeconds kOneSecond{1.0};

class Sleeper : public engine::Component {
 public:
  engine::Routine Sleep() {
    for (;;) co_await kOneSecond;
  }
};

void BM_TickWithIdleObjects(benchmark::State& state) {
  engine::Engine engine;
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) engine::GameObject::Create("Scenery")->AddComponent<Scenery>();
  engine.RunFrames(2);  // every Start done
  for (auto _ : state) engine.Tick();
  state.counters["objects"] = count;
}
BENCHMARK(BM_TickWithIdleObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_TickWithWaitingRoutines(benchmark::State& state) {
  engine::Engine engine;
  // Frames so short (1 ns of game time) that the one-second wait never comes due while the quiet
  // frame is measured, however many iterations the library runs.
  engine.SetFrameStep(1e-9);
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto* s = engine::GameObject::Create("Sleeper")->AddComponent<Sleeper>();
    s->StartCoroutine(s->Sleep());
  }
  engine.RunFrames(2);
  for (auto _ : state) engine.Tick();
  if (engine::Time::timeAsDouble() >= 1.0) state.SkipWithError("the wait came due while measuring");
  state.counters["routines"] = count;
}
BENCHMARK(BM_TickWithWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
