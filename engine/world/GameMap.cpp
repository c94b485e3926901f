/*
 * Brings a compiled map into a scene. Awake reads the file, loads the navigation, makes this the
 * current map and hangs colliders on its ground and water; Start then settles the obstacles. A
 * failed load is logged and leaves the component empty, so loaded() must be true before terrain(),
 * navigation() or crowd() is used: they dereference without a test.
 */
#include "engine/world/GameMap.h"

#include <chrono>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavRuntime.h"
#include "engine/navigation/NavWorld.h"
#include "engine/physics/MeshCollider.h"
#include "engine/world/CompiledMap.h"
#include "engine/world/MapLoader.h"
#include "engine/world/Terrain.h"

namespace engine {

THORNVALE_COMPONENT(GameMap, mapName);

namespace {

GameMap* currentMap = nullptr;
constexpr float kWaterTop = 0.3f;

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

GameMap::GameMap() = default;
GameMap::~GameMap() { Release(); }

GameMap* GameMap::current() { return currentMap; }

void GameMap::Awake() {
  const auto start = std::chrono::steady_clock::now();
  CompiledMap map;
  try {
    map = CompiledMap::Read(MapLoader::MapPath(mapName));
  } catch (const std::exception& e) {
    Log::Error("map {}: {}", mapName, e.what());
    return;
  }
  auto navigation = std::make_unique<NavRuntime>();
  std::string error;
  // Loaded into a local first, so a failure leaves navigation_ null and loaded() false.
  if (!navigation->Load(map.navigation, error)) {
    Log::Error("map {}: the navigation cannot be loaded: {}", mapName, error);
    return;
  }
  terrain_ = std::make_unique<Terrain>(std::move(map.heights), std::move(map.water));
  navigation_ = std::move(navigation);
  currentMap = this;
  AttachColliders();
  loadMs_ = MillisecondsSince(start);
}

void GameMap::Start() {
  if (!navigation_) return;
  // The obstacles the map's objects carved when they woke go in before the first step.
  const auto start = std::chrono::steady_clock::now();
  navigation().Settle();
  loadMs_ += MillisecondsSince(start);
  Log::Info("map {}: {} polygons, loaded in {:.0f} ms", mapName, navigation().polygonCount(), loadMs_);
}

void GameMap::AttachColliders() {
  // The ground ("Floor") and one trigger volume per water body ("Water"), from the map's own numbers.
  if (Transform* ground = transform()->Find("Ground")) {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    terrain_->CollisionMesh(vertices, indices);
    auto* collider = ground->gameObject()->AddComponent<MeshCollider>();
    collider->SetTriangles(std::move(vertices), std::move(indices));
  }
  for (const WaterBody& body : terrain_->water()) {
    Transform* object = transform()->Find("Water/" + body.name);
    if (!object) continue;
    // A closed prism from the bed to just above the ground, so anything set down on it touches it.
    const float local = object->position().y;
    // Vertices are relative to the object, so its height is taken off: with level and height both
    // -0.5, bottom is -2 and top 0.8. x and z go in unchanged, which fits an object at x = z = 0.
    const float bottom = body.level - 2.0f - local;
    const float top = kWaterTop - local;
    const int n = static_cast<int>(body.polygon.size());
    std::vector<Vector3> vertices;
    for (const auto& [x, z] : body.polygon) vertices.push_back({x, top, z});
    for (const auto& [x, z] : body.polygon) vertices.push_back({x, bottom, z});
    // The top ring has indices 0 to n - 1 and the bottom ring n to 2n - 1, so adding n to the top
    // cap's indices gives the bottom cap.
    std::vector<int> indices = body.Triangulate();
    // Counts indices, and is taken before the loop because the loop appends to the same list.
    const std::size_t capTriangles = indices.size();
    for (std::size_t i = 0; i < capTriangles; ++i) indices.push_back(indices[i] + n);
    // Two triangles per side, the last edge wrapping to the first point: with n = 4 and i = 3, j
    // is 0 and they are 3, 0, 7 and 0, 4, 7.
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      indices.insert(indices.end(), {i, j, i + n, j, j + n, i + n});
    }
    auto* collider = object->gameObject()->AddComponent<MeshCollider>();
    collider->isTrigger = true;
    collider->SetTriangles(std::move(vertices), std::move(indices));
  }
}

void GameMap::OnDestroy() { Release(); }

NavWorld& GameMap::navigation() { return navigation_->world(); }
NavCrowd& GameMap::crowd() { return navigation_->crowd(); }

void GameMap::Release() {
  // A map that has since taken the place stays current. OnDestroy and the destructor both come
  // here; a second run finds nothing left to free.
  if (currentMap == this) currentMap = nullptr;
  navigation_.reset();
  terrain_.reset();
}

}  // namespace engine
