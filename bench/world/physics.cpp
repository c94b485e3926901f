// Collision figures of the world on the shipped Valley map: a camera ray from a screen pixel at
// "CameraStart" against the ground, the castle, 150 buildings and 1,200 units, and pushing the unit
// colliders after every unit moved, beside the same push written straight on Bullet. Prints
// figures; never fails.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <btBulletCollisionCommon.h>

#include <nlohmann/json.hpp>

#include "engine/core/Core.h"
#include "engine/core/SceneReader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/world/MapLoader.h"

namespace {

using engine::Vector3;

constexpr int kBuildings = 150;
constexpr int kUnits = 1200;
constexpr float kHalfMap = 160.0f;
constexpr float kPlayHalf = 130.0f;

// A ground like the map build's for the bare twin: the flat play area in two large triangles, the
// rim's relief at 1 m.
void GroundTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) {
  auto height = [](float x, float z) {
    const float out = std::max(std::fabs(x), std::fabs(z)) - kPlayHalf;
    return out <= 0.0f ? 0.0f : out * 0.4f + std::sin(x * 0.3f) * std::cos(z * 0.2f);
  };
  vertices = {{-kPlayHalf, 0, -kPlayHalf}, {-kPlayHalf, 0, kPlayHalf}, {kPlayHalf, 0, kPlayHalf}, {kPlayHalf, 0, -kPlayHalf}};
  indices = {0, 1, 2, 0, 2, 3};
  for (float x = -kHalfMap; x < kHalfMap; x += 1.0f)
    for (float z = -kHalfMap; z < kHalfMap; z += 1.0f) {
      if (std::fabs(x + 0.5f) < kPlayHalf && std::fabs(z + 0.5f) < kPlayHalf) continue;
      const int base = static_cast<int>(vertices.size());
      for (const auto& [dx, dz] : {std::pair{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}})
        vertices.push_back({x + dx, height(x + dx, z + dz), z + dz});
      for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
}

Vector3 BuildingSpot(int i) { return {-110.0f + (i % 15) * 15.0f, 1.6f, -60.0f + (i / 15) * 14.0f}; }

// A kingdom on the Valley (its ground, water and castle), 150 buildings and 1,200 units standing
// about, and the game camera at "CameraStart".
struct Kingdom {
  engine::Engine engine;
  engine::Camera* camera = nullptr;
  std::vector<engine::Transform*> units;

  Kingdom() {
    engine::MapLoader::SetDirectory(std::string(THORNVALE_SHARE_DIR) + "/maps");
    const int index = engine::SceneManager::AddToBuildSettings({"Valley", "", [](engine::Scene scene) {
      engine::SceneReader::ReadScene(nlohmann::json::parse(R"({"map": "Valley", "objects": []})"), scene, "Valley");
    }});
    engine::SceneManager::LoadScene(index);
    engine.RunFrames(2);
    for (int i = 0; i < kBuildings; ++i) {
      auto* house = engine::GameObject::Create("House");
      house->SetTag("Building");
      house->transform()->SetPosition(BuildingSpot(i));
      house->AddComponent<engine::BoxCollider>()->size = {5, 3, 5};
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-120.0f, 120.0f);
    for (int i = 0; i < kUnits; ++i) {
      auto* unit = engine::GameObject::Create("Unit");
      unit->SetTag("Citizen");
      unit->transform()->SetPosition({spread(random), 0.0f, spread(random)});
      auto* capsule = unit->AddComponent<engine::CapsuleCollider>();
      capsule->radius = 0.4f;
      capsule->height = 2.0f;
      capsule->center = {0, 1, 0};
      units.push_back(unit->transform());
    }
    auto* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    if (const engine::GameObject* start = engine::GameObject::Find("CameraStart"))
      eye->transform()->SetPositionAndRotation(start->transform()->position(), start->transform()->rotation());
    camera = eye->AddComponent<engine::Camera>();
    engine.Tick();
  }
};

void BM_RayFromScreen(benchmark::State& state) {
  Kingdom kingdom;
  std::mt19937 random(11);
  std::uniform_real_distribution<float> x(0.0f, 1280.0f), y(0.0f, 720.0f);
  std::vector<Vector3> pixels;
  for (int i = 0; i < 256; ++i) pixels.push_back({x(random), y(random), 0});
  std::size_t next = 0;
  int hits = 0;
  for (auto _ : state) {
    const engine::Ray ray = kingdom.camera->ScreenPointToRay(pixels[next++ & 255]);
    engine::RaycastHit hit;
    hits += engine::Physics::Raycast(ray, hit) ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RayFromScreen)->Unit(benchmark::kMicrosecond);

// One fixed step's trigger pass while a building is being placed: the preview (a trigger with a
// listener) beside the castle; the map's bounds box and water volumes have no listener.
void BM_TriggerPassWhilePlacing(benchmark::State& state) {
  Kingdom kingdom;
  class Listener : public engine::Component {
   public:
    int heard = 0;
    void OnTriggerStay(engine::Collider*) override { ++heard; }
  };
  auto* preview = engine::GameObject::Create("Preview");
  preview->transform()->SetPosition({0, 1.1f, 10});
  auto* box = preview->AddComponent<engine::BoxCollider>();
  box->size = {5, 2, 5};
  box->isTrigger = true;
  auto* listener = preview->AddComponent<Listener>();
  for (auto _ : state) engine::PhysicsWorld::Current().RunTriggers();
  state.counters["contacts"] = static_cast<double>(box->touching().size());
  benchmark::DoNotOptimize(listener->heard);
}
BENCHMARK(BM_TriggerPassWhilePlacing)->Unit(benchmark::kMicrosecond);

// Small steps, as units walk in a frame, alternating so the units stay where they are over a run.
Vector3 Step(std::int64_t iteration) { return {iteration % 2 == 0 ? 0.05f : -0.05f, 0.0f, 0.02f * ((iteration % 4) - 1.5f)}; }

void BM_SyncMovedUnitColliders(benchmark::State& state) {
  Kingdom kingdom;
  std::int64_t iteration = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const Vector3 step = Step(iteration++);
    for (engine::Transform* unit : kingdom.units) unit->SetPosition(unit->position() + step);
    state.ResumeTiming();
    engine::Physics::SyncTransforms();
  }
  state.counters["colliders"] = kUnits;
}
BENCHMARK(BM_SyncMovedUnitColliders)->Unit(benchmark::kMicrosecond);

// The same pushes written on Bullet alone: the same broadphase (no pair cache), world transforms set
// from known positions, one bounding-box update each.
void BM_SyncMovedUnitCollidersBare(benchmark::State& state) {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btNullPairCache pairs;
  btDbvtBroadphase broadphase(&pairs);
  broadphase.m_deferedcollide = true;
  btCollisionWorld world(&dispatcher, &broadphase, &configuration);
  std::vector<Vector3> vertices;
  std::vector<int> indices;
  GroundTriangles(vertices, indices);
  btTriangleIndexVertexArray arrays(static_cast<int>(indices.size() / 3), indices.data(), 3 * sizeof(int),
                                    static_cast<int>(vertices.size()), &vertices[0].x, sizeof(Vector3));
  btBvhTriangleMeshShape groundShape(&arrays, true);
  btCollisionObject ground;
  ground.setCollisionShape(&groundShape);
  world.addCollisionObject(&ground);
  btBoxShape houseShape({2.5f, 1.5f, 2.5f});
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  for (int i = 0; i < kBuildings; ++i) {
    auto house = std::make_unique<btCollisionObject>();
    house->setCollisionShape(&houseShape);
    const Vector3 p = BuildingSpot(i);
    house->setWorldTransform(btTransform(btQuaternion::getIdentity(), {p.x, p.y, p.z}));
    world.addCollisionObject(house.get());
    objects.push_back(std::move(house));
  }
  std::mt19937 random(7);
  std::uniform_real_distribution<float> spread(-120.0f, 120.0f);
  std::vector<btCapsuleShape> shapes;
  shapes.reserve(kUnits);
  std::vector<btCollisionObject*> units;
  std::vector<btVector3> positions;
  for (int i = 0; i < kUnits; ++i) {
    shapes.emplace_back(0.4f, 1.2f);
    auto unit = std::make_unique<btCollisionObject>();
    unit->setCollisionShape(&shapes.back());
    positions.emplace_back(spread(random), 0.0f, spread(random));
    unit->setWorldTransform(btTransform(btQuaternion::getIdentity(), positions.back() + btVector3(0, 1, 0)));
    world.addCollisionObject(unit.get());
    units.push_back(unit.get());
    objects.push_back(std::move(unit));
  }
  std::int64_t iteration = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const Vector3 step = Step(iteration++);
    for (btVector3& p : positions) p += btVector3(step.x, step.y, step.z);
    state.ResumeTiming();
    for (int i = 0; i < kUnits; ++i) {
      units[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), positions[i] + btVector3(0, 1, 0)));
      world.updateSingleAabb(units[i]);
    }
  }
  for (auto& object : objects) world.removeCollisionObject(object.get());
  world.removeCollisionObject(&ground);
  state.counters["colliders"] = kUnits;
}
BENCHMARK(BM_SyncMovedUnitCollidersBare)->Unit(benchmark::kMicrosecond);

}  // namespace
