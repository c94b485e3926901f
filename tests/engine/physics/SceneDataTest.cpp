#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneReader.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

using ColliderSceneData = PhysicsTest;

// Map and scene files carry colliders by name and name their layers: a water volume on "Water",
// a unit's capsule, a ball under a parent; a layer no one has is an error naming the object.
TEST_F(ColliderSceneData, CollidersAndLayersByName) {
  const auto document = nlohmann::json::parse(R"({"objects": [
    {"name": "Lake", "tag": "Water", "layer": "Water", "position": [0, -1, 0],
     "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [10, 2, 10]}}]},
    {"name": "Unit", "position": [20, 0, 0],
     "components": [{"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 2, "center": [0, 1, 0]}}]},
    {"name": "Stall", "position": [0, 0, 20], "layer": 2, "children": [
      {"name": "Ball", "position": [0, 1, 0], "components": [{"type": "SphereCollider", "fields": {"radius": 1.5}}]}]},
    {"name": "Nowhere", "layer": "Clouds"}
  ]})");
  LogCapture log;
  std::vector<GameObject*> roots;
  const int index = SceneManager::AddToBuildSettings({"Map", "", [&](Scene scene) {
                                                       roots = SceneReader::ReadScene(document, scene, "map.json");
                                                     }});
  SceneManager::LoadScene(index);
  engine->Tick();
  ASSERT_EQ(roots.size(), 4u);

  EXPECT_EQ(roots[0]->layer(), LayerMask::NameToLayer("Water"));
  auto* lake = roots[0]->GetComponent<BoxCollider>();
  ASSERT_NE(lake, nullptr);
  EXPECT_TRUE(lake->isTrigger);
  auto* capsule = roots[1]->GetComponent<CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  EXPECT_FLOAT_EQ(capsule->radius, 0.4f);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 10, 0}, Vector3::down()), hit));
  EXPECT_EQ(hit.collider.get(), lake);
  ASSERT_TRUE(Physics::Raycast(Ray({20, 1, -5}, Vector3::forward()), hit));
  EXPECT_NEAR(hit.point.z, -0.4f, 1e-3f);
  // The ball's parent is on layer 2, "Ignore Raycast"; the ball itself on layer 0.
  ASSERT_TRUE(Physics::Raycast(Ray({0, 1, 10}, Vector3::forward()), hit));
  EXPECT_NEAR(hit.point.z, 18.5f, 1e-2f);
  EXPECT_TRUE(log.Contains("Clouds")) << log.Text();
}

// The shipped layer table has the layers the game names, at fixed numbers for the built-in ones;
// a document with clashing entries keeps the first and says why.
TEST(LayerTable, ShippedNamesAndClashes) {
  struct Case {
    const char* name;
    int layer;
  };
  for (const Case& c : {Case{"Default", 0}, Case{"Ignore Raycast", 2}, Case{"Water", 4}})
    EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
  for (const char* name : {"Plinth Attachment", "Plinth Preview Camera"}) {
    const int layer = LayerMask::NameToLayer(name);
    ASSERT_GE(layer, 0) << name;
    EXPECT_EQ(LayerMask::LayerToName(layer), name);
  }
  EXPECT_EQ(LayerMask::NameToLayer("Nothing"), -1);
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  EXPECT_EQ(LayerMask::GetMask({"Default", "Water", "Nothing"}), (1 << 0) | (1 << 4));
  EXPECT_EQ(Physics::DefaultRaycastLayers(), ~(1 << 2));

  LogCapture log;
  LayerMask::Load(R"({"layers": [{"layer": 0, "name": "Default"}, {"layer": 0, "name": "Other"},
                                 {"layer": 3, "name": "Default"}, {"layer": 32, "name": "Far"}, {"layer": 31, "name": "Last"}]})");
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Other"), -1);
  EXPECT_EQ(LayerMask::NameToLayer("Far"), -1);
  EXPECT_EQ(LayerMask::GetMask({"Last"}), static_cast<int>(1u << 31));
  EXPECT_TRUE(log.Contains("'Other' left out")) << log.Text();
  EXPECT_TRUE(log.Contains("'Far' left out")) << log.Text();
  LayerMask::LoadShipped();
  EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
}

}  // namespace
