#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Matrix4x4.h"

using namespace engine;
using engine_test::EngineTest;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << actual << " vs " << expected;
}

// Counts how often a transform says it changed.
struct ChangeCount : TransformListener {
  int told = 0;
  void OnTransformChanged() override { ++told; }
};

using TransformCache = EngineTest;

// World values come from the cached matrices and follow every change up the hierarchy: the parent
// moved, turned, scaled, the child moved under another parent with and without keeping its world place.
TEST_F(TransformCache, WorldValuesFollowEveryChangeUpTheHierarchy) {
  auto* root = GameObject::Create("Root")->transform();
  auto* arm = GameObject::Create("Arm", root)->transform();
  auto* hand = GameObject::Create("Hand", arm)->transform();
  arm->SetLocalPosition({0, 0, 2});
  hand->SetLocalPosition({1, 0, 0});
  ExpectNear(hand->position(), {1, 0, 2});

  root->SetPosition({10, 0, 0});
  ExpectNear(hand->position(), {11, 0, 2});
  root->SetEulerAngles({0, 90, 0});  // +z turns to +x, +x to -z
  ExpectNear(hand->position(), {12, 0, -1});
  EXPECT_EQ(hand->rotation(), Quaternion::Euler(0, 90, 0));
  root->SetLocalScale({2, 2, 2});
  ExpectNear(hand->position(), {14, 0, -2});
  ExpectNear(hand->lossyScale(), {2, 2, 2});
  ExpectNear(hand->InverseTransformPoint(hand->TransformPoint({0.5f, -1, 3})), {0.5f, -1, 3});
  const Matrix4x4 expected = Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2}) *
                             Matrix4x4::Translate({0, 0, 2}) * Matrix4x4::Translate({1, 0, 0});
  EXPECT_EQ(hand->localToWorldMatrix(), expected);

  auto* other = GameObject::Create("Other")->transform();
  other->SetPosition({0, 5, 0});
  hand->SetParent(other, true);
  ExpectNear(hand->position(), {14, 0, -2});
  ExpectNear(hand->localPosition(), {14, -5, -2});
  // Local values kept under the arm (at (14, 0, 0), turned, scaled 2): (14, -5, -2) doubled and turned.
  hand->SetParent(arm, false);
  ExpectNear(hand->position(), {10, -10, -28});
  hand->SetParent(other, false);
  ExpectNear(hand->position(), {14, 0, -2});
  other->Translate({1, 0, 0});
  ExpectNear(hand->position(), {15, 0, -2});
}

// A listener is told once when its transform or an ancestor changes, and again only after the
// world matrix was read: whoever reads it when told sees every later change.
TEST_F(TransformCache, ListenersAreToldOncePerReadAndForAncestors) {
  auto* root = GameObject::Create("Root")->transform();
  auto* child = GameObject::Create("Child", root)->transform();
  ChangeCount count;
  child->AddListener(&count);
  (void)child->position();
  root->SetPosition({1, 0, 0});
  root->SetPosition({2, 0, 0});
  child->SetLocalPosition({0, 1, 0});
  EXPECT_EQ(count.told, 1);
  ExpectNear(child->position(), {2, 1, 0});
  root->Rotate({0, 45, 0});
  EXPECT_EQ(count.told, 2);
  (void)root->position();  // reading the parent alone leaves the child to be recomputed
  root->SetLocalScale({3, 3, 3});
  EXPECT_EQ(count.told, 2);
  (void)child->localToWorldMatrix();
  child->SetParent(nullptr, false);
  EXPECT_EQ(count.told, 3);
  child->RemoveListener(&count);
  (void)child->position();
  child->SetLocalPosition({5, 5, 5});
  EXPECT_EQ(count.told, 3);
}

// A clone starts with its own cached values, at the place it was given.
TEST_F(TransformCache, ClonesStartFromTheirOwnPlace) {
  auto* original = GameObject::Create("Crate");
  GameObject::Create("Lid", original->transform())->transform()->SetLocalPosition({0, 1, 0});
  (void)original->transform()->GetChild(0)->position();
  auto* parent = GameObject::Create("Cart")->transform();
  parent->SetPosition({0, 0, 10});
  GameObject* copy = Instantiate(original, {3, 0, 0}, Quaternion::identity(), parent);
  ExpectNear(copy->transform()->GetChild(0)->position(), {3, 1, 0});
  parent->SetPosition({0, 0, 20});
  ExpectNear(copy->transform()->GetChild(0)->position(), {3, 1, 10});
}

}  // namespace
