#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

namespace physics_test {

// A fresh engine per test, with the fixed step a frame takes (0.02 s): one physics pass a frame.
class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<engine::Engine>();
    engine->SetFrameStep(0.02);
  }
  void TearDown() override { engine.reset(); }

  std::unique_ptr<engine::Engine> engine;
};

// A flat square of ground at y 0, `half` metres each way from the origin, in two triangles, tagged "Floor".
inline engine::MeshCollider* MakeGround(float half = 100.0f) {
  auto* ground = engine::GameObject::Create("Ground");
  ground->SetTag("Floor");
  auto* mesh = ground->AddComponent<engine::MeshCollider>();
  mesh->SetTriangles({{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}}, {0, 1, 2, 0, 2, 3});
  return mesh;
}

// A box of `size` whose centre is at `position`.
inline engine::BoxCollider* MakeBox(const std::string& name, const engine::Vector3& position,
                                    const engine::Vector3& size, const std::string& tag = "Untagged",
                                    bool trigger = false) {
  auto* object = engine::GameObject::Create(name);
  object->SetTag(tag);
  object->transform()->SetPosition(position);
  auto* box = object->AddComponent<engine::BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  return box;
}

}  // namespace physics_test
