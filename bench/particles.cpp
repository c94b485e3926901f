// The particles' frame: ten systems holding 2,000 live particles between them (each frame some are born
// and some end), stepped and gathered into the frame's batches, beside a plain loop that ages, moves and
// writes as many; a storm of 10,000; and whether a steady effect makes any array after its first second.
// Prints figures; never fails on a time. Times are the thread's processor time (ThreadClock), so the
// machine's other work does not count.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "ThreadClock.h"
#include "engine/core/Core.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldCollector.h"

namespace {

using Clock = ThreadClock;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kLifetime = 2.0f;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Ten systems in view of a camera, each keeping `perSystem` particles alive (born at perSystem / lifetime
// a second), run for three seconds so births and deaths balance.
struct Scene {
  explicit Scene(int perSystem) {
    engine = std::make_unique<engine::Engine>();
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    eye->transform()->SetPosition({0, 20, -60});
    for (int s = 0; s < 10; ++s) {
      engine::GameObject* object = engine::GameObject::Create("Effect");
      object->SetActive(false);
      auto* system = object->AddComponent<engine::ParticleSystem>();
      system->seed = static_cast<std::uint32_t>(s + 1);
      system->maxParticles = perSystem * 2;
      system->startLifetime = {kLifetime, kLifetime};
      system->rateOverTime = {perSystem / kLifetime, perSystem / kLifetime};
      system->startSpeed = {1.0f, 3.0f};
      system->gravityModifier = 0.1f;
      system->endColor = {1, 1, 1, 0};
      object->transform()->SetPosition({static_cast<float>(s * 4 - 18), 0, 0});
      object->SetActive(true);
      systems.push_back(system);
    }
    world = &engine::ParticleWorld::Current();
    for (int i = 0; i < 180; ++i) world->Step(kStep);
  }
  int Live() const {
    int live = 0;
    for (const auto* s : systems) live += s->particleCount();
    return live;
  }

  std::unique_ptr<engine::Engine> engine;
  std::vector<engine::ParticleSystem*> systems;
  engine::ParticleWorld* world = nullptr;
  engine::WorldCollector collector;
};

void BM_ParticleFrame(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)) / 10);
  const std::size_t arrays = scene.world->arraysMade();
  const int live = scene.Live();
  // The floor: as many particles aged, moved and written out by a plain loop.
  struct Plain {
    float x, y, z, vx, vy, vz, age;
  };
  std::vector<Plain> plain(static_cast<std::size_t>(live), Plain{0, 0, 0, 1, 2, 0.5f, 0});
  std::vector<float> written(plain.size() * 8);
  Clock::duration spent{}, floor{};
  for (auto _ : state) {
    const auto start = Clock::now();
    scene.world->Step(kStep);
    const auto& frames = scene.collector.Collect(0.0f);
    benchmark::DoNotOptimize(frames.data());
    const auto between = Clock::now();
    for (std::size_t i = 0; i < plain.size(); ++i) {
      Plain& p = plain[i];
      p.age += kStep;
      if (p.age > kLifetime) p.age = 0.0f;
      p.vy -= 9.81f * 0.1f * kStep;
      p.x += p.vx * kStep;
      p.y += p.vy * kStep;
      p.z += p.vz * kStep;
      float* w = written.data() + i * 8;
      w[0] = p.x, w[1] = p.y, w[2] = p.z, w[3] = 0.3f, w[4] = 1, w[5] = 1, w[6] = 1, w[7] = 1 - p.age / kLifetime;
    }
    benchmark::DoNotOptimize(written.data());
    floor += Clock::now() - between;
    spent += between - start;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["live"] = live;
  state.counters[state.range(0) > 2000 ? "storm_us" : "update_us"] = Micros(spent) / n;
  state.counters["bare_us"] = Micros(floor) / n;
  state.counters["ratio_to_bare"] = Micros(spent) / std::max(Micros(floor), 1e-9);
  state.counters["growth"] = static_cast<double>(scene.world->arraysMade() - arrays);
}
BENCHMARK(BM_ParticleFrame)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
