// Placement figures on the shipped Valley map: one frame of the placement step (the ray, the
// preview moved on the grid and tinted, the validity test over the scene's areas) with 150 building
// colliders and 200 areas, beside the same ray through the collision query alone.
// Target: the step at most twice the bare ray, and under 20 us a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Addressables.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Core.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneReader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/world/MapLoader.h"
#include "game/kingdom/PlinthArea.h"
#include "game/kingdom/PlinthFirstPersonPlacement.h"
#include "game/kingdom/PlinthManager.h"
#include "game/kingdom/PlinthPrefab.h"

namespace {

constexpr int kBuildings = 150;
constexpr int kAreas = 200;

// The Valley with 150 houses in rows, 200 areas none of which reaches the spot under the camera,
// the game camera looking down at open ground, and a house preview there.
struct PlacingOnTheValley {
  std::unique_ptr<engine::Engine> engine;
  PlinthFirstPersonPlacement* placement = nullptr;

  PlacingOnTheValley() {
    engine::AssetStore::SetShareDirectory(THORNVALE_SHARE_DIR);
    engine::MapLoader::SetDirectory(std::string(THORNVALE_SHARE_DIR) + "/maps");
    engine = std::make_unique<engine::Engine>();
    engine->SetFrameStep(0.02);
    const int index = engine::SceneManager::AddToBuildSettings({"Valley", "", [](engine::Scene scene) {
      engine::SceneReader::ReadScene(nlohmann::json::parse(R"({"map": "Valley", "objects": []})"), scene, "Valley");
    }});
    engine::SceneManager::LoadScene(index);
    engine->RunFrames(2);
    for (int i = 0; i < kBuildings; ++i) {
      auto* house = engine::GameObject::Create("House");
      house->SetTag("Building");
      house->transform()->SetPosition({-110.0f + (i % 15) * 15.0f, 1.6f, -60.0f + (i / 15) * 14.0f});
      house->AddComponent<engine::BoxCollider>()->size = {5, 3, 5};
    }
    for (int i = 0; i < kAreas; ++i) {
      auto* area = engine::GameObject::Create("Area");
      area->SetTag("PlinthArea");
      area->transform()->SetPosition({-140.0f + (i % 20) * 14.0f, 0.0f, 100.0f + (i / 20) * 4.0f});
      area->AddComponent<PlinthArea>()->Radius = 1.5f;
    }
    engine::GameObject::Create("Controllers")->AddComponent<PlinthManager>();
    auto* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform()->SetPositionAndRotation({80, 35, -30}, engine::Quaternion::Euler(60, 0, 0));
    eye->AddComponent<engine::Camera>()->fieldOfView = 55;
    placement = eye->AddComponent<PlinthFirstPersonPlacement>();
    placement->RaycastType = PlinthRaycastOriginEnum::Camera;
    placement->RaycastLayers = 1;
    placement->PreviewMovementType = PlinthMovementEnum::Grid;
    placement->ActionDistance = 400;
    placement->OutOfRangeDistance = 600;

    auto load = engine::Addressables::LoadAssetAsync<engine::GameObject>("House");
    engine->Tick();
    auto* prefab = load.Result()->GetComponent<PlinthPrefab>();
    prefab->ShowPreviewPrefab();
    engine->Tick();
    placement->SelectPrefab(prefab);
    placement->ChangeMode(PlinthModeEnum::Placement);
    engine->RunFrames(5);
  }
};

void BM_PlacementStep(benchmark::State& state) {
  PlacingOnTheValley world;
  for (auto _ : state) {
    world.placement->Update();
    benchmark::DoNotOptimize(world.placement->CanPlace);
  }
  state.counters["can_place"] = world.placement->CanPlace ? 1 : 0;
  state.counters["preview"] = world.placement->CurrentPreview ? 1 : 0;
}
BENCHMARK(BM_PlacementStep)->Unit(benchmark::kMicrosecond);

void BM_BareRayCast(benchmark::State& state) {
  PlacingOnTheValley world;
  const engine::Ray ray = world.placement->Ray;
  int hits = 0;
  for (auto _ : state) {
    engine::RaycastHit hit;
    hits += engine::Physics::Raycast(ray, hit, world.placement->OutOfRangeDistance, world.placement->RaycastLayers,
                                     engine::QueryTriggerInteraction::Ignore)
                ? 1
                : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BareRayCast)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
