#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavWorld.h"
#include "engine/physics/MeshCollider.h"
#include "engine/world/GameMap.h"
#include "engine/world/MapBuilder.h"
#include "engine/world/MapLoader.h"
#include "engine/world/Terrain.h"

namespace {

using engine::GameObject;
using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector3;

// Each shipped map, loaded as a game scene loads it: a scene naming the map, read from the share folder.
class ShippedMapTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    engine = std::make_unique<engine::Engine>();
    engine::MapLoader::SetDirectory(std::string(THORNVALE_SHARE_DIR) + "/maps");
    // Each test runs in its own process, several at once: each writes its own scene file.
    const std::string scene =
        ::testing::TempDir() + "/map_" + GetParam() + "_" + std::to_string(::getpid()) + ".json";
    std::ofstream(scene) << R"({"map": ")" << GetParam() << R"(", "objects": [{"name": "Probe"}]})";
    engine::SceneManager::SetBuildSettings({{"Play", scene, {}}});
    engine::SceneManager::LoadScene(0);
    engine->Tick();  // loaded at the end of the frame
    engine->Tick();  // the map settles its obstacles before the first Update
    map = engine::GameMap::current();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->loaded());
  }
  void TearDown() override { engine.reset(); }

  Vector3 At(const std::string& path) {
    GameObject* object = GameObject::Find(path);
    EXPECT_NE(object, nullptr) << path;
    return object ? object->transform()->position() : Vector3::zero();
  }
  std::vector<std::string> Children(const std::string& path) {
    std::vector<std::string> paths;
    if (GameObject* parent = GameObject::Find(path))
      for (engine::Transform* child : parent->transform()->children())
        paths.push_back(path + "/" + child->gameObject()->name());
    return paths;
  }

  engine::LogCapture log;
  std::unique_ptr<engine::Engine> engine;
  engine::GameMap* map = nullptr;
};

TEST_P(ShippedMapTest, LoadsWithItsObjectsGroundAndLogLine) {
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
  EXPECT_TRUE(log.Contains(std::string("map ") + GetParam() + ": ")) << log.Text();
  EXPECT_TRUE(log.Contains(" polygons, loaded in ")) << log.Text();
  EXPECT_NE(GameObject::Find("Probe"), nullptr);
  GameObject* ground = GameObject::FindWithTag("Floor");
  ASSERT_NE(ground, nullptr);
  auto* mesh = ground->GetComponent<engine::MeshCollider>();
  ASSERT_NE(mesh, nullptr);
  EXPECT_GT(mesh->triangleCount(), 0);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Water").size(), map->terrain().water().size());
}

TEST_P(ShippedMapTest, EverySpotExitPointAndPartyPlaceHasAPathFromTheCastleEntrance) {
  const Vector3 entrance = At("Castle/Entrance");
  std::vector<std::string> points = Children("DestinationArray");
  for (const auto& p : Children("BuildingExitPoints")) points.push_back(p);
  for (int i = 1; i <= 10; ++i) points.push_back("Tavern/PartyPosition" + std::to_string(i));
  points.push_back("Tavern/PartyPositionCenter");
  points.push_back(Children("SpawningPoint").front());
  EXPECT_GE(points.size(), 6u + 10u + 11u + 1u);
  for (const auto& p : points) {
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::CalculatePath(entrance, At(p), 1, path)) << p;
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete) << p;
  }
}

// The enemy pick: x and z uniform in -150..150 at y 0, kept when walkable ground lies within 0.5.
TEST_P(ShippedMapTest, EnemyPicksLandOnTheGroundAtTheWalkableShare) {
  const auto regions = map->navigation().Regions(-150, -150, 150, 150);
  float walkable = 0.0f;
  for (const auto& r : regions) walkable += r.area;
  const float share = walkable / (300.0f * 300.0f);
  std::mt19937 random(104);
  std::uniform_real_distribution<float> coordinate(-150.0f, 150.0f);
  int kept = 0;
  for (int i = 0; i < 1000; ++i) {
    const Vector3 pick{coordinate(random), 0.0f, coordinate(random)};
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(pick, hit, 0.5f, 1)) continue;
    ++kept;
    EXPECT_LE(Vector3::Distance(hit.position, pick), 0.5f);
  }
  // The picks keep about the walkable share (they also keep points up to 0.5 m off its edge).
  EXPECT_NEAR(kept / 1000.0f, share, 0.06f);
  EXPECT_GT(kept, 300);
}

// Lightning: a strike point at y 0.1 on open ground samples within 0.2; one over the lake does not.
TEST_P(ShippedMapTest, StrikePointsSampleOnOpenGroundAndNotOverWater) {
  const Vector3 square = At("DestinationArray/Spot1");
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({square.x, 0.1f, square.z}, hit, 0.2f, 1));
  const auto& water = map->terrain().water();
  ASSERT_FALSE(water.empty());
  // The widest body's inside point farthest from its shore.
  Vector3 deep;
  float best = -1.0f;
  for (const auto& body : water) {
    float x0, z0, x1, z1;
    body.Bounds(x0, z0, x1, z1);
    for (float x = x0; x <= x1; x += 1.0f)
      for (float z = z0; z <= z1; z += 1.0f)
        if (body.Contains(x, z) && body.EdgeDistance(x, z) > best) {
          best = body.EdgeDistance(x, z);
          deep = {x, 0.1f, z};
        }
  }
  EXPECT_FALSE(NavMesh::SamplePosition(deep, hit, 0.2f, 1)) << deep;
}

// One scene file serves the four game scenes: a build-settings entry may name the map to load with it.
TEST(GameSceneMap, ABuildSettingsEntryChoosesTheMapOfItsScene) {
  auto engine = std::make_unique<engine::Engine>();
  engine::MapLoader::SetDirectory(std::string(THORNVALE_SHARE_DIR) + "/maps");
  const std::string scene = ::testing::TempDir() + "/map_shared_" + std::to_string(::getpid()) + ".json";
  std::ofstream(scene) << R"({"map": "Valley", "objects": [{"name": "Probe"}]})";
  engine::SceneManager::SetBuildSettings({{"MainScene1", scene, {}}, {"MainScene2", scene, {}}});
  engine::MapLoader::SetSceneMap("MainScene2", "Island");
  engine::SceneManager::LoadScene("MainScene2");
  engine->RunFrames(2);
  ASSERT_NE(engine::GameMap::current(), nullptr);
  EXPECT_EQ(engine::GameMap::current()->mapName, "Island");
  EXPECT_EQ(engine::GameMap::current()->terrain().water().size(), 8u);
  engine::SceneManager::LoadScene("MainScene1");
  engine->RunFrames(2);
  ASSERT_NE(engine::GameMap::current(), nullptr);
  EXPECT_EQ(engine::GameMap::current()->mapName, "Valley");
  engine::MapLoader::SetSceneMap("MainScene2", "");
}

INSTANTIATE_TEST_SUITE_P(Maps, ShippedMapTest,
                         ::testing::Values("Valley", "Island", "Desert", "MushroomForest"));

}  // namespace
