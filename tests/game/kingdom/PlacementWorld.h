#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Core.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/assets/AssetSpawner.h"
#include "game/assets/PoolingSystem.h"
#include "game/kingdom/BuildingController.h"
#include "game/kingdom/PlinthArea.h"
#include "game/kingdom/PlinthFirstPersonPlacement.h"
#include "game/kingdom/PlinthManager.h"
#include "game/kingdom/PlinthPrefab.h"

namespace placement_test {

// A small world for placement: flat ground 200 m across, a house box at (10, 0), a road strip
// along x = -10, a lake (a water trigger) round (0, 30), and four areas west and east: A at
// (-30, -30) refusing everything, B beside it at (-26, -30) for houses only (the two overlap, A
// started first), C at (30, -30) for roads only, D at (60, 0) for houses and roads. The placement
// ray comes straight down from a marker 10 m above the point the test moves it to. The placed
// buildings and the preview are the shipped House and HousePreview templates; the pool that hands
// out the buildings sits with the building registry.
class PlacementWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::AssetStore::SetShareDirectory(THORNVALE_SHARE_DIR);
    engine = std::make_unique<engine::Engine>();
    engine->SetFrameStep(0.02);

    auto* ground = engine::GameObject::Create("Ground");
    ground->SetTag("Floor");
    ground->AddComponent<engine::MeshCollider>()->SetTriangles(
        {{-100, 0, -100}, {-100, 0, 100}, {100, 0, 100}, {100, 0, -100}}, {0, 1, 2, 0, 2, 3});
    house = Box("House", {10, 1, 0}, {4, 2, 4}, "Building");
    road = Box("Road", {-10, 0.05f, 0}, {4, 0.1f, 20}, "Building");
    lake = Box("Lake", {0, -0.5f, 30}, {10, 3, 10}, "Water", true);
    lake->gameObject()->SetLayer(engine::LayerMask::NameToLayer("Water"));
    Area("AreaA", {-30, 0, -30}, false, {});
    Area("AreaB", {-26, 0, -30}, true, {"House"});
    Area("AreaC", {30, 0, -30}, true, {"Road"});
    Area("AreaD", {60, 0, 0}, true, {"House", "Road"});

    auto* controllers = engine::GameObject::Create("Controllers");
    auto* spawner = controllers->AddComponent<AssetSpawner>();
    pool = controllers->AddComponent<PoolingSystem>();
    pool->assetSpawner = spawner;
    buildings = controllers->AddComponent<BuildingController>();
    buildings->BuildingPrefabs = pool;
    manager = controllers->AddComponent<PlinthManager>();
    manager->buildingControl = buildings;

    origin = engine::GameObject::Create("RayOrigin")->transform();
    auto* eye = engine::GameObject::Create("Placement");
    eye->transform()->SetEulerAngles({90, 0, 0});
    placement = eye->AddComponent<PlinthFirstPersonPlacement>();
    placement->RaycastType = PlinthRaycastOriginEnum::Transform;
    placement->RaycastOriginTransform = origin;
    placement->PreviewMovementType = PlinthMovementEnum::Grid;
    placement->ActionDistance = 20.0f;
    placement->OutOfRangeDistance = 100.0f;
    placement->RaycastLayers = engine::Physics::AllLayers;

    auto load = engine::Addressables::LoadAssetAsync<engine::GameObject>("House");
    engine->Tick();
    ASSERT_NE(load.Result(), nullptr);
    prefab = load.Result()->GetComponent<PlinthPrefab>();
    ASSERT_NE(prefab, nullptr);
  }
  void TearDown() override { engine.reset(); }

  static engine::BoxCollider* Box(const std::string& name, const engine::Vector3& at, const engine::Vector3& size,
                                  const std::string& tag, bool trigger = false) {
    auto* object = engine::GameObject::Create(name);
    object->SetTag(tag);
    object->transform()->SetPosition(at);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
  }
  static PlinthArea* Area(const std::string& name, const engine::Vector3& at, bool allow,
                          const std::vector<std::string>& types) {
    auto* object = engine::GameObject::Create(name);
    object->SetTag("PlinthArea");
    object->transform()->SetPosition(at);
    auto* area = object->AddComponent<PlinthArea>();
    area->Radius = 6.0f;
    area->AllowPlacement = allow;
    for (const std::string& t : types) area->AllowPlacementOnlyTypes.push_back(PlinthType::Named(t));
    return area;
  }

  // Loads the preview, selects the house and enters placement with the ray over (x, z).
  void BeginPlacement(float x, float z) {
    prefab->ShowPreviewPrefab();
    engine->Tick();
    placement->SelectPrefab(prefab);
    placement->ChangeMode(PlinthModeEnum::Placement);
    AimAt(x, z);
  }
  // Moves the ray over (x, z) from `height` metres up and lets a few frames pass.
  void AimAt(float x, float z, float height = 10.0f, int frames = 4) {
    origin->SetPosition({x, height, z});
    engine->RunFrames(frames);
  }
  // The colour of the preview's model, which the tint writes.
  engine::Color PreviewColour() const {
    return placement->CurrentPreview->GetComponentInChildren<engine::MeshRenderer>(true)->color;
  }
  bool Green() const { return PreviewColour() == placement->PreviewGreenColor; }

  std::unique_ptr<engine::Engine> engine;
  engine::BoxCollider* house = nullptr;
  engine::BoxCollider* road = nullptr;
  engine::BoxCollider* lake = nullptr;
  PoolingSystem* pool = nullptr;
  BuildingController* buildings = nullptr;
  PlinthManager* manager = nullptr;
  engine::Transform* origin = nullptr;
  PlinthFirstPersonPlacement* placement = nullptr;
  PlinthPrefab* prefab = nullptr;
};

}  // namespace placement_test
