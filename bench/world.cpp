// Navigation figures of the world on the shipped Valley map: the nearest walkable point, a path across
// the map, one crowd step of the game's agents beside the same step of a bare DetourCrowd with the same
// settings, the memory of the loaded map with 1,200 agents and colliders, and the map's load time.
// Prints figures; never fails. (The collision figures come from world/.)
#include <benchmark/benchmark.h>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <unistd.h>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavWorld.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/world/GameMap.h"
#include "engine/world/MapLoader.h"

namespace {

using engine::NavMesh;
using engine::NavMeshHit;
using engine::Vector3;

constexpr float kStep = 1.0f / 30.0f;

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The Valley loaded as a game scene loads it.
struct Valley {
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
  engine::GameMap* map = nullptr;
  std::mt19937 random{17};

  explicit Valley(const std::string& name = "Valley") {
    engine::MapLoader::SetDirectory(std::string(THORNVALE_SHARE_DIR) + "/maps");
    const std::string scene = "/tmp/thornvale_bench_" + name + ".json";
    std::ofstream(scene) << R"({"map": ")" << name << R"(", "objects": []})";
    engine::SceneManager::SetBuildSettings({{"Valley", scene, {}}});
    engine::SceneManager::LoadScene(0);
    engine->Tick();
    engine->Tick();
    map = engine::GameMap::current();
  }
  // A walkable point of the play ground.
  Vector3 Walkable() {
    std::uniform_real_distribution<float> c(-140.0f, 140.0f);
    for (;;) {
      NavMeshHit hit;
      if (NavMesh::SamplePosition({c(random), 0.0f, c(random)}, hit, 0.5f, 1)) return hit.position;
    }
  }
};

void BM_NavNearestPoint(benchmark::State& state) {
  Valley valley;
  std::uniform_real_distribution<float> c(-150.0f, 150.0f);
  std::vector<Vector3> points(1024);
  for (auto& p : points) p = {c(valley.random), 0.0f, c(valley.random)};
  std::size_t i = 0;
  for (auto _ : state) {
    NavMeshHit hit;
    benchmark::DoNotOptimize(NavMesh::SamplePosition(points[i++ & 1023], hit, 0.5f, 1));
  }
}
BENCHMARK(BM_NavNearestPoint)->Unit(benchmark::kMicrosecond);

void BM_NavPath(benchmark::State& state) {
  Valley valley;
  std::vector<std::pair<Vector3, Vector3>> pairs(256);
  for (auto& p : pairs) p = {valley.Walkable(), valley.Walkable()};
  std::size_t i = 0;
  for (auto _ : state) {
    engine::NavMeshPath path;
    const auto& [from, to] = pairs[i++ & 255];
    benchmark::DoNotOptimize(NavMesh::CalculatePath(from, to, 1, path));
  }
}
BENCHMARK(BM_NavPath)->Unit(benchmark::kMicrosecond);

// The starts and destinations both crowd figures use.
struct Mix {
  std::vector<Vector3> starts;
  std::vector<Vector3> targets;
};

Mix MakeMix(Valley& valley, int agents) {
  Mix mix;
  for (int i = 0; i < agents; ++i) mix.starts.push_back(valley.Walkable());
  for (int i = 0; i < 4096; ++i) mix.targets.push_back(valley.Walkable());
  return mix;
}

// One step of the game's crowd: warp checks, the Detour step, arrivals and the transforms written.
void BM_CrowdUpdate(benchmark::State& state) {
  const int total = static_cast<int>(state.range(0));
  const int walking = static_cast<int>(state.range(1));
  Valley valley;
  const Mix mix = MakeMix(valley, total);
  std::vector<engine::NavAgent*> agents;
  for (int i = 0; i < total; ++i) {
    auto* unit = engine::GameObject::Create("Unit");
    unit->SetTag("Citizen");
    unit->transform()->SetPosition(mix.starts[i]);
    auto* capsule = unit->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = 1.8f;
    agents.push_back(unit->AddComponent<engine::NavAgent>());
  }
  std::size_t next = 0;
  for (int i = 0; i < walking; ++i) agents[i]->SetDestination(mix.targets[next++ % mix.targets.size()]);
  engine::NavCrowd& crowd = valley.map->crowd();
  for (int i = 0; i < 30; ++i) crowd.Update(kStep);  // paths planned
  int frame = 0;
  for (auto _ : state) {
    crowd.Update(kStep);
    if (++frame % 200 == 0) {
      state.PauseTiming();
      for (int i = 0; i < walking; ++i)
        if (agents[i]->remainingDistance() < 1.0f)
          agents[i]->SetDestination(mix.targets[next++ % mix.targets.size()]);
      state.ResumeTiming();
    }
  }
  state.counters["rss_mb"] = ResidentMegabytes();
}
BENCHMARK(BM_CrowdUpdate)->Args({1200, 200})->Args({1200, 1200})->Unit(benchmark::kMillisecond);

// The same agents and settings on a bare dtCrowd over the same mesh.
void BM_CrowdUpdateBare(benchmark::State& state) {
  const int total = static_cast<int>(state.range(0));
  const int walking = static_cast<int>(state.range(1));
  Valley valley;
  const Mix mix = MakeMix(valley, total);
  engine::NavWorld& world = valley.map->navigation();
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(1536, 2.0f, world.mesh());
  dtCrowdAgentParams params{};
  params.radius = 0.5f;
  params.height = 2.0f;
  params.maxAcceleration = 8.0f;
  params.maxSpeed = 3.5f;
  params.pathOptimizationRange = 15.0f;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  for (int i = 0; i < total; ++i) crowd->addAgent(&mix.starts[i].x, &params);
  std::size_t next = 0;
  const auto send = [&](int i) {
    Vector3 ground;
    const Vector3 target = mix.targets[next++ % mix.targets.size()];
    const dtPolyRef ref = world.NearestPolygon(target, {2, 2, 2}, 1, ground);
    crowd->requestMoveTarget(i, ref, &ground.x);
  };
  for (int i = 0; i < walking; ++i) send(i);
  for (int i = 0; i < 30; ++i) crowd->update(kStep, nullptr);
  int frame = 0;
  for (auto _ : state) {
    crowd->update(kStep, nullptr);
    if (++frame % 200 == 0) {
      state.PauseTiming();
      for (int i = 0; i < walking; ++i) {
        const dtCrowdAgent* ag = crowd->getAgent(i);
        if (dtVdist(ag->npos, ag->corridor.getTarget()) < 1.0f) send(i);
      }
      state.ResumeTiming();
    }
  }
  dtFreeCrowd(crowd);
}
BENCHMARK(BM_CrowdUpdateBare)->Args({1200, 200})->Args({1200, 1200})->Unit(benchmark::kMillisecond);

// Reading a map and building its tiles, colliders and obstacles, as entering its game scene does
// (0 Valley, 1 Island, 2 Desert, 3 Mushroom Forest).
void BM_MapLoad(benchmark::State& state) {
  static const char* const maps[] = {"Valley", "Island", "Desert", "MushroomForest"};
  state.SetLabel(maps[state.range(0)]);
  double total = 0.0;
  int loads = 0;
  for (auto _ : state) {
    Valley valley(maps[state.range(0)]);
    total += valley.map->loadMilliseconds();
    ++loads;
  }
  state.counters["load_ms"] = total / loads;
}
BENCHMARK(BM_MapLoad)->DenseRange(0, 3)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
