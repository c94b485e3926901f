#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"

using namespace engine;
using physics_test::MakeBox;
using physics_test::MakeGround;
using physics_test::PhysicsTest;

namespace {

constexpr float kPi = 3.14159265358979f;

Camera* MakeCamera(const Vector3& position, const Vector3& euler) {
  auto* object = GameObject::Create("Main Camera");
  object->SetTag("MainCamera");
  object->transform()->SetPosition(position);
  object->transform()->SetEulerAngles(euler);
  return object->AddComponent<Camera>();
}

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << actual;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << actual;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << actual;
}

using Raycast = PhysicsTest;

// The camera 20 m up looking 60 degrees down along +z: the centre pixel's ray meets the ground
// 20 / tan 60 metres ahead, 20 / sin 60 metres from the camera.
TEST_F(Raycast, CentrePixelHitsTheFloorWhereTheMathsSays) {
  MakeGround();
  Camera* camera = MakeCamera({5, 20, -20}, {60, 0, 0});
  ASSERT_EQ(Camera::main(), camera);
  const Ray ray = camera->ScreenPointToRay({640, 360, 0});
  ExpectNear(ray.direction, {0, -std::sin(60 * kPi / 180), std::cos(60 * kPi / 180)}, 1e-5f);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  const float ahead = 20.0f / std::tan(60 * kPi / 180);
  ExpectNear(hit.point, {5, 0, -20 + ahead}, 1e-3f);
  ExpectNear(hit.normal, Vector3::up(), 1e-5f);
  EXPECT_NEAR(hit.distance, 20.0f / std::sin(60 * kPi / 180) - camera->nearClipPlane, 1e-3f);
  ASSERT_TRUE(hit.collider);
  EXPECT_TRUE(hit.collider->CompareTag("Floor"));
  EXPECT_EQ(hit.transform.get(), hit.collider->transform());
}

// A building in front wins; a mask without its layer, or its object on "Ignore Raycast" under the
// default mask, lets the ray through to the floor; a ray that ends short hits nothing; the ray's
// handles read as empty once the building is gone.
TEST_F(Raycast, NearestHitAndLayerMasks) {
  MakeGround();
  BoxCollider* building = MakeBox("House", {0, 2, 10}, {4, 4, 4}, "Building");
  const Ray ray({0, 2, 0}, {0, -0.1f, 1});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider.get(), building);
  EXPECT_NEAR(hit.point.z, 8.0f, 1e-3f);
  ExpectNear(hit.normal, Vector3::back(), 1e-4f);

  const int water = LayerMask::NameToLayer("Water");
  building->gameObject()->SetLayer(water);
  ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::kInfinity, ~LayerMask::GetMask({"Water"})));
  EXPECT_TRUE(hit.collider->CompareTag("Floor"));
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider.get(), building);

  building->gameObject()->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_TRUE(hit.collider->CompareTag("Floor"));
  ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::kInfinity, Physics::AllLayers));
  EXPECT_EQ(hit.collider.get(), building);

  EXPECT_FALSE(Physics::Raycast(ray, 5.0f, Physics::AllLayers));
  Destroy(building->gameObject());
  engine->Tick();
  EXPECT_FALSE(hit.collider);
  EXPECT_FALSE(hit.transform);
}

// Triggers are hit unless the query or the global switch says otherwise.
TEST_F(Raycast, TriggersAsAsked) {
  MakeGround();
  MakeBox("Lake", {0, -0.5f, 10}, {10, 1, 10}, "Water", true);
  const Ray down({0, 10, 10}, Vector3::down());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(down, hit));
  EXPECT_TRUE(hit.collider->CompareTag("Water"));
  // The water's top is at 0, like the ground: the ray meets both there; ignoring triggers leaves the floor.
  ASSERT_TRUE(Physics::Raycast(down, hit, 100, Physics::AllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_TRUE(hit.collider->CompareTag("Floor"));
  Physics::queriesHitTriggers = false;
  ASSERT_TRUE(Physics::Raycast(down, hit));
  EXPECT_TRUE(hit.collider->CompareTag("Floor"));
  ASSERT_TRUE(Physics::Raycast(down, hit, 100, Physics::AllLayers, QueryTriggerInteraction::Collide));
  EXPECT_TRUE(hit.collider->CompareTag("Water"));
  Physics::queriesHitTriggers = true;
}

// Every collider along the ray once, nearest first: the ground mesh counts once however many of
// its triangles the ray crosses.
TEST_F(Raycast, RaycastAllNearestFirstOncePerCollider) {
  MakeGround();
  BoxCollider* near = MakeBox("Near", {0, 1, 5}, {1, 2, 1});
  auto* ball = GameObject::Create("Ball");
  ball->transform()->SetPosition({0, 1, 15});
  ball->AddComponent<SphereCollider>()->radius = 1.0f;
  const auto hits = Physics::RaycastAll(Ray({0, 1, 0}, {0, -0.02f, 1}), 200);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider.get(), near);
  EXPECT_EQ(hits[1].collider->gameObject(), ball);
  EXPECT_TRUE(hits[2].collider->CompareTag("Floor"));
  EXPECT_NEAR(hits[2].point.z, 50.0f, 1e-2f);
}

// A collider follows its object, and an object under a moved parent, at the next query of the same frame.
TEST_F(Raycast, MovedCollidersArePushedBeforeTheNextQuery) {
  auto* parent = GameObject::Create("Cart");
  BoxCollider* box = MakeBox("Crate", {0, 0, 0}, {1, 1, 1});
  box->transform()->SetParent(parent->transform());
  const Ray ray({-10, 0, 20}, Vector3::right());
  EXPECT_FALSE(Physics::Raycast(ray));
  parent->transform()->SetPosition({0, 0, 20});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_NEAR(hit.point.x, -0.5f, 1e-3f);
  parent->transform()->SetLocalScale({4, 1, 1});
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_NEAR(hit.point.x, -2.0f, 1e-3f);
  parent->transform()->SetEulerAngles({0, 90, 0});  // the long side now lies along z
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_NEAR(hit.point.x, -0.5f, 1e-3f);
  box->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(ray));
  box->SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast(ray));
  parent->SetActive(false);
  EXPECT_FALSE(Physics::Raycast(ray));
}

// Shapes: a capsule lying along x, a sphere grown in code after it was added (seen after the next
// fixed step), a box scaled by its object.
TEST_F(Raycast, ShapesAndTheirFields) {
  auto* unit = GameObject::Create("Unit");
  auto* capsule = unit->AddComponent<CapsuleCollider>();
  capsule->radius = 0.5f;
  capsule->height = 4.0f;
  capsule->direction = 0;
  capsule->center = {0, 1, 0};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({-10, 1, 0}, Vector3::right()), hit));
  EXPECT_NEAR(hit.point.x, -2.0f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast(Ray({1.5f, 10, 0}, Vector3::down()), hit));
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);

  auto* zone = GameObject::Create("Zone");
  zone->transform()->SetPosition({0, 0, 30});
  auto* sphere = zone->AddComponent<SphereCollider>();
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, Vector3::forward()), hit));
  EXPECT_NEAR(hit.point.z, 29.5f, 1e-2f);
  sphere->radius = 3.0f;
  engine->Tick();
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, Vector3::forward()), hit));
  EXPECT_NEAR(hit.point.z, 27.0f, 1e-2f);
}

// Overlaps: what touches a sphere or a turned box, with the mask and trigger rules of rays.
TEST_F(Raycast, OverlapSphereAndBox) {
  BoxCollider* a = MakeBox("A", {0, 0, 0}, {1, 1, 1});
  BoxCollider* b = MakeBox("B", {3, 0, 0}, {1, 1, 1});
  BoxCollider* trigger = MakeBox("T", {0, 0, 3}, {1, 1, 1}, "Untagged", true);
  b->gameObject()->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));

  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f), std::vector<Collider*>{a});
  auto all = Physics::OverlapSphere({0, 0, 0}, 10.0f, Physics::AllLayers);
  EXPECT_EQ(all.size(), 3u);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 10.0f, Physics::DefaultRaycastLayers(), QueryTriggerInteraction::Ignore),
            std::vector<Collider*>{a});
  EXPECT_TRUE(Physics::OverlapSphere({0, 5, 0}, 1.0f).empty());
  // A thin box from the origin toward +x reaches B only when it is not turned toward +z.
  EXPECT_EQ(Physics::OverlapBox({1.5f, 0, 0}, {1.6f, 0.1f, 0.1f}, Quaternion::identity(), Physics::AllLayers).size(), 2u);
  const auto turned = Physics::OverlapBox({0, 0, 1.5f}, {1.6f, 0.1f, 0.1f}, Quaternion::Euler(0, 90, 0), Physics::AllLayers);
  EXPECT_EQ(turned.size(), 2u);
  EXPECT_NE(std::find(turned.begin(), turned.end(), trigger), turned.end());
}

// The screen maths one way and back: a world point goes to a pixel whose ray passes through it;
// a point behind the camera has negative depth.
TEST_F(Raycast, WorldToScreenPointAndScreenPointToRayAgree) {
  Camera* camera = MakeCamera({3, 25, -40}, {50, 20, 0});
  struct Case {
    Vector3 pixel;
    float depth;
  };
  const Case cases[] = {{{640, 360, 0}, 30}, {{0, 0, 0}, 12}, {{1280, 720, 0}, 80}, {{100, 650, 0}, 5}, {{1000, 90, 0}, 300}};
  for (const Case& c : cases) {
    const Vector3 world = camera->ScreenToWorldPoint({c.pixel.x, c.pixel.y, c.depth});
    const Vector3 screen = camera->WorldToScreenPoint(world);
    ExpectNear(screen, {c.pixel.x, c.pixel.y, c.depth}, 2e-2f * std::max(1.0f, c.depth / 50));
    const Ray ray = camera->ScreenPointToRay(c.pixel);
    const Vector3 along = world - ray.origin;
    ExpectNear(along.normalized(), ray.direction, 1e-4f);
    // The renderer's matrices put the same point at the same place in clip space.
    const Vector3 ndc = (camera->projectionMatrix() * camera->worldToCameraMatrix()).MultiplyPoint(world);
    EXPECT_NEAR((ndc.x + 1) * 0.5f * 1280, c.pixel.x, 0.05f);
    EXPECT_NEAR((ndc.y + 1) * 0.5f * 720, c.pixel.y, 0.05f);
  }
  const Vector3 behind = camera->transform()->position() - camera->transform()->forward() * 10;
  EXPECT_NEAR(camera->WorldToScreenPoint(behind).z, -10.0f, 1e-3f);
  ExpectNear(camera->ViewportPointToRay({0.5f, 0.5f, 0}).direction, camera->transform()->forward(), 1e-5f);
}

}  // namespace
