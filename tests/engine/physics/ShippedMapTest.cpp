#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "engine/render/Camera.h"
#include "engine/world/GameMap.h"
#include "engine/world/MapLoader.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

constexpr float kPi = 3.14159265358979f;

// The shipped Valley map loaded into a scene, and the game camera placed at its "CameraStart".
class ShippedMap : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    MapLoader::SetDirectory(std::string(THORNVALE_SHARE_DIR) + "/maps");
    const int index = SceneManager::AddToBuildSettings(
        {"Valley", "", [](Scene scene) {
           SceneReader::ReadScene(nlohmann::json::parse(R"({"map": "Valley", "objects": []})"), scene, "valley test");
         }});
    SceneManager::LoadScene(index);
    engine->RunFrames(2);
    ASSERT_NE(GameMap::current(), nullptr);
    start = GameObject::Find("CameraStart");
    ASSERT_NE(start, nullptr);
    auto* eye = GameObject::Create("Main Camera");
    eye->transform()->SetPositionAndRotation(start->transform()->position(), start->transform()->rotation());
    camera = eye->AddComponent<Camera>();
  }

  GameObject* start = nullptr;
  Camera* camera = nullptr;
};

// The centre pixel's ray from "CameraStart" meets the floor where the camera's height and pitch put
// it; a pixel over the castle hits the castle (a building in front of the floor), and with the
// castle on "Ignore Raycast" the default mask reaches the floor behind it.
TEST_F(ShippedMap, RaysFromCameraStart) {
  const Vector3 eye = camera->transform()->position();
  const float pitch = camera->transform()->eulerAngles().x * kPi / 180.0f;
  ASSERT_GT(pitch, 0.1f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay({640, 360, 0}), hit));
  EXPECT_TRUE(hit.collider->CompareTag("Floor")) << hit.collider->name();
  // The play ground is flat at 0 within 0.2 m: the hit lies on the centre line at that height.
  EXPECT_NEAR(hit.point.y, 0.0f, 0.2f);
  const Vector3 forward = camera->transform()->forward();
  const float along = (eye.y - hit.point.y) / std::sin(pitch);
  EXPECT_NEAR(Vector3::Distance(hit.point, eye + forward * along), 0.0f, 0.05f);
  EXPECT_NEAR(hit.point.z - eye.z, (eye.y - hit.point.y) / std::tan(pitch), 0.05f);

  GameObject* castle = GameObject::Find("Castle");
  ASSERT_NE(castle, nullptr);
  const Vector3 front = castle->transform()->TransformPoint({0, 6, -7.5f});
  const Vector3 pixel = camera->WorldToScreenPoint(front);
  ASSERT_GT(pixel.z, 0.0f);
  ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay(pixel), hit));
  EXPECT_TRUE(hit.collider->CompareTag("Building")) << hit.collider->name();
  EXPECT_EQ(hit.collider->gameObject(), castle);
  castle->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
  ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay(pixel), hit));
  EXPECT_TRUE(hit.collider->CompareTag("Floor")) << hit.collider->name();
  EXPECT_GT(hit.distance, Vector3::Distance(eye, front));
}

// A preview box set down on the map touches the castle and then a water body, as the placement's
// trigger sees them: Enter, Stay, Exit for each.
TEST_F(ShippedMap, APreviewMeetsTheCastleAndTheWater) {
  class Log : public Component {
   public:
    std::vector<std::string> lines;
    // The preview stands inside the camera's bounds volume and on the ground: only buildings and water count.
    void OnTriggerEnter(Collider* other) override {
      if (Counts(*other)) lines.push_back("Enter " + other->tag());
    }
    void OnTriggerExit(Collider* other) override {
      if (Counts(*other)) lines.push_back("Exit " + other->tag());
    }
    static bool Counts(const Collider& c) { return c.CompareTag("Building") || c.CompareTag("Water"); }
  };
  GameObject* water = GameObject::Find("Water");
  ASSERT_NE(water, nullptr);
  ASSERT_GT(water->transform()->childCount(), 0);
  // The castle's front, then a point of a water body's surface (found from above), then open ground.
  const Vector3 castle = GameObject::Find("Castle")->transform()->position();
  BoxCollider* preview = physics_test::MakeBox("Preview", {castle.x, 1.1f, castle.z - 8.5f}, {3, 2, 3}, "Untagged", true);
  auto* log = preview->gameObject()->AddComponent<Log>();
  engine->Tick();
  EXPECT_EQ(log->lines, (std::vector<std::string>{"Enter Building"}));

  Vector3 wet;
  bool found = false;
  for (float x = -140; x <= 140 && !found; x += 5)
    for (float z = -140; z <= 140 && !found; z += 5) {
      RaycastHit hit;
      if (Physics::Raycast(Ray({x, 50, z}, Vector3::down()), hit) &&
          hit.collider->CompareTag("Water")) {
        wet = hit.point;
        found = true;
      }
    }
  ASSERT_TRUE(found);
  preview->transform()->SetPosition({wet.x, 1.1f, wet.z});
  engine->Tick();
  preview->transform()->SetPosition({castle.x, 1.1f, castle.z - 30});
  engine->Tick();
  EXPECT_EQ(log->lines, (std::vector<std::string>{"Enter Building", "Exit Building", "Enter Water", "Exit Water"}));
}

}  // namespace
