#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "game/assets/AssetSpawner.h"
#include "game/assets/PoolingSystem.h"
#include "game/kingdom/PlinthFirstPersonPlacement.h"
#include "game/kingdom/PlinthManager.h"
#include "tests/game/kingdom/BuildingScene.h"

namespace kingdomtest {

// The building scene ready for the purchase flow: flat ground, the placement component with its ray
// straight down from a marker the test moves, the placement manager, and a buildings' pool whose
// spawner loads a small house template (a building component, an entrance, a placement descriptor
// with a one-box preview) through the asset store, so a test chooses when the template arrives.
class PlacementFlowScene : public BuildingScene {
 protected:
  void SetUp() override {
    BuildingScene::SetUp();
    if (HasFatalFailure()) return;
    engine::AssetStore& store = engine::AssetStore::Current();
    store.RegisterTemplate("House", nlohmann::json::parse(R"({
      "name": "House", "tag": "Building",
      "components": [
        {"type": "BuildingStats", "fields": {"entrance": {"$ref": "House/Entrance"}}},
        {"type": "PlinthPrefab", "fields": {"Id": 2, "Name": "House", "Type": "House",
                                            "PreviewReference": {"address": "FlowHousePreview"}}}
      ],
      "children": [{"name": "Entrance", "position": [0, 0, 3]}]
    })"));
    store.RegisterTemplate("FlowHousePreview", nlohmann::json::parse(R"({
      "name": "FlowHousePreview",
      "children": [{"name": "Body", "components": [{"type": "MeshRenderer"}]}, {"name": "EntranceMarker"}]
    })"));

    engine::GameObject::Create("Ground")->AddComponent<engine::MeshCollider>()->SetTriangles(
        {{-100, 0, -100}, {-100, 0, 100}, {100, 0, 100}, {100, 0, -100}}, {0, 1, 2, 0, 2, 3});
    engine::GameObject* flow = engine::GameObject::Create("Flow");
    auto* spawner = flow->AddComponent<AssetSpawner>();
    flowPool = flow->AddComponent<PoolingSystem>();
    flowPool->assetSpawner = spawner;
    spawner->instancePool = flowPool;
    manager = flow->AddComponent<PlinthManager>();
    manager->buildingControl = buildings;
    origin = engine::GameObject::Create("RayOrigin")->transform();
    auto* eye = engine::GameObject::Create("Placement");
    eye->transform()->SetEulerAngles({90, 0, 0});
    placement = eye->AddComponent<PlinthFirstPersonPlacement>();
    placement->RaycastType = PlinthRaycastOriginEnum::Transform;
    placement->RaycastOriginTransform = origin;
    placement->ActionDistance = 20.0f;
    placement->OutOfRangeDistance = 100.0f;
    origin->SetPosition({10, 10, 10});

    areas = engine::GameObject::Create("BuildingAreas");
    buildings->BuildingAreas = areas;
    buildings->BuildingPrefabs = flowPool;
    hub->plinthPlacement = placement;
    hub->plinthManager = manager;
    buildings->TakeHub(*hub);
    engine.RunFrames(1);
  }

  // A kingdom loaded from the slot, with room in its storage and this much wood and stone.
  void StartKingdomWith(int wood, int stone) {
    HandOverAndStart();
    engine.RunFrames(2);
    kingdom->ledger.storage = 10'000;
    kingdom->ledger.wood = wood;
    kingdom->ledger.stone = stone;
  }

  // Buys a house and lets the template and its preview arrive under the ray.
  void BuyHouseAndPreview() {
    buildings->PurchaseNewBuilding(3);
    engine.RunUntil([&] { return bool(placement->CurrentPreview); }, 20);
    engine.RunFrames(2);
  }

  std::vector<SQL::Tablas::Playerbuildings> SavedBuildings() const {
    return database->GetTable<SQL::Tablas::Playerbuildings>("Playerbuildings");
  }

  PoolingSystem* flowPool = nullptr;
  PlinthManager* manager = nullptr;
  PlinthFirstPersonPlacement* placement = nullptr;
  engine::Transform* origin = nullptr;
  engine::GameObject* areas = nullptr;
};

}  // namespace kingdomtest
