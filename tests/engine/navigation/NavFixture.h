#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavRuntime.h"
#include "engine/navigation/NavTileBuilder.h"
#include "engine/navigation/NavWorld.h"

namespace nav_test {

// A flat square of ground at y 0, `half` metres each way, closed inside the given rectangles
// (minX, minZ, maxX, maxZ): the fixture's "water".
class FlatGround : public engine::NavGeometry {
 public:
  struct Rect {
    float minX, minZ, maxX, maxZ;
  };
  explicit FlatGround(float half, std::vector<Rect> closed = {}) : half_(half), closed_(std::move(closed)) {}

  void Bounds(float min[3], float max[3]) const override {
    min[0] = min[2] = -half_;
    max[0] = max[2] = half_;
    min[1] = max[1] = 0.0f;
  }
  void Triangles(float, float, float, float, std::vector<float>& v, std::vector<int>& t) const override {
    const int base = static_cast<int>(v.size() / 3);
    v.insert(v.end(), {-half_, 0, -half_, half_, 0, -half_, half_, 0, half_, -half_, 0, half_});
    t.insert(t.end(), {base, base + 3, base + 1, base + 1, base + 3, base + 2});
  }
  bool Blocked(float x, float z) const override {
    for (const Rect& r : closed_)
      if (x >= r.minX && x <= r.maxX && z >= r.minZ && z <= r.maxZ) return true;
    return false;
  }

 private:
  float half_;
  std::vector<Rect> closed_;
};

// The fixture ground: 60 m square with a pond (x 4..16, z -6..6) and a closed ring round a meadow at
// (15, 0, 18) (walls 2 m thick, the meadow 6 m across), so a point can be on the ground yet out of reach.
inline FlatGround PondAndRing() {
  return FlatGround(30.0f,
                    {{4, -6, 16, 6}, {10, 13, 20, 15}, {10, 21, 20, 23}, {10, 13, 12, 23}, {18, 13, 20, 23}});
}

inline const engine::NavTileData& PondAndRingTiles() {
  static const engine::NavTileData tiles = engine::NavTileBuilder::Build(PondAndRing());
  return tiles;
}

// A fresh engine per test with the fixture ground loaded and current; frames of 1/30 s.
class NavTest : public ::testing::Test {
 public:
  void SetUp() override {
    engine = std::make_unique<engine::Engine>();
    runtime = std::make_unique<engine::NavRuntime>();
    std::string error;
    ASSERT_TRUE(runtime->Load(PondAndRingTiles(), error)) << error;
  }
  void TearDown() override {
    engine.reset();
    runtime.reset();
  }

  engine::NavAgent* MakeAgent(const engine::Vector3& at, const std::string& name = "Unit") {
    auto* object = engine::GameObject::Create(name);
    object->transform()->SetPosition(at);
    return object->AddComponent<engine::NavAgent>();
  }
  engine::Vector3 Position(const engine::NavAgent* agent) const { return agent->transform()->position(); }
  static float Flat(const engine::Vector3& a, const engine::Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
  }

  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::NavRuntime> runtime;
};

}  // namespace nav_test
