// Figures for the object pools and templates: taking a copy from a warm pool and giving it back, and
// instantiating the shipped 20-object house template. Prints; never fails on a time.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Core.h"
#include "game/assets/PoolingSystem.h"

namespace {

const char* const kPooled[] = {"wood", "Farmer"};

struct Game {
  Game() {
    engine::AssetStore::SetShareDirectory(THORNVALE_SHARE_DIR);
    engine = std::make_unique<engine::Engine>();
  }
  engine::GameObject* Template(const char* address) {
    return engine::Addressables::LoadAssetAsync<engine::GameObject>(address).WaitForCompletion();
  }
  // A started pool holding `copies` copies of the template.
  PoolingSystem* WarmPool(const char* address, int copies) {
    auto* pool = engine::GameObject::Create("Pool")->AddComponent<PoolingSystem>();
    pool->poolingItems.push_back({Template(address), copies});
    engine->Tick();
    return pool;
  }
  std::unique_ptr<engine::Engine> engine;
};

int CountObjects(const engine::GameObject* root) {
  int count = 0;
  root->VisitSubtree(true, [&](const engine::GameObject*) { return ++count > 0; });
  return count;
}

// The usual case: most copies are back in the pool, so the first free one is near the front.
void BM_PoolTakeAndReturn(benchmark::State& state) {
  Game game;
  const char* address = kPooled[state.range(0)];
  PoolingSystem* pool = game.WarmPool(address, 1000);
  for (auto _ : state) {
    engine::GameObject* copy = pool->InstantiateAPS(address);
    benchmark::DoNotOptimize(copy);
    copy->SetActive(false);
  }
  state.SetLabel(std::string(address) + ", " +
                 std::to_string(CountObjects(pool->poolingItems[0].prefab.get())) + " objects per copy");
}
BENCHMARK(BM_PoolTakeAndReturn)->Arg(0)->Arg(1);

// The far end: 999 of the 1,000 copies are out, so the lookup walks the whole list.
void BM_PoolTakeAndReturnLastFree(benchmark::State& state) {
  Game game;
  const char* address = kPooled[state.range(0)];
  PoolingSystem* pool = game.WarmPool(address, 1000);
  for (int i = 0; i < 999; ++i) pool->InstantiateAPS(address);
  for (auto _ : state) {
    engine::GameObject* copy = pool->InstantiateAPS(address);
    benchmark::DoNotOptimize(copy);
    copy->SetActive(false);
  }
  state.SetLabel(address);
}
BENCHMARK(BM_PoolTakeAndReturnLastFree)->Arg(0)->Arg(1);

// One copy of the shipped house (20 objects, with a light and two audio sources), made active in
// the scene; the copies are destroyed in batches outside the timing.
void BM_InstantiateHouseTemplate(benchmark::State& state) {
  Game game;
  engine::GameObject* house = game.Template("House");
  std::vector<engine::GameObject*> made;
  made.reserve(256);
  for (auto _ : state) {
    made.push_back(engine::Instantiate(house));
    if (made.size() == 256) {
      state.PauseTiming();
      for (engine::GameObject* copy : made) engine::Destroy(copy);
      made.clear();
      game.engine->Tick();
      state.ResumeTiming();
    }
  }
  state.SetLabel(std::to_string(CountObjects(house)) + " objects");
}
BENCHMARK(BM_InstantiateHouseTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
