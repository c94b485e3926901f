#pragma once

#include <vector>

#include "engine/core/Vector3.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/world/WaterBody.h"

namespace engine {

// The ground of a map: a 320 m square centred on the origin, its heights on a 33 x 33 grid every 10 m,
// smoothly interpolated in between (no overshoot, so flat ground stays flat), with beds dug under
// the water bodies. Plain state; the navigation build and the ground collider read it.
class Terrain : public NavGeometry {
 public:
  static constexpr int gridPoints = 33;
  static constexpr float spacing = 10.0f;
  static constexpr float halfSize = 160.0f;

  // Flat at 0 and dry.
  Terrain();
  // `heights` row by row from z = -160, each row from x = -160 (gridPoints x gridPoints values).
  Terrain(std::vector<float> heights, std::vector<WaterBody> water);

  // The grid alone, interpolated.
  float GridHeight(float x, float z) const;
  // The ground, beds included.
  float HeightAt(float x, float z) const;
  const WaterBody* WaterAt(float x, float z) const;
  // Within `margin` of a water body (inside included).
  bool NearWater(float x, float z, float margin) const;

  const std::vector<float>& heights() const { return heights_; }
  const std::vector<WaterBody>& water() const { return water_; }

  // The whole ground for collision: every 10 m cell of one level (flat dry ground, deep beds) merged
  // with its neighbours of that level into large rectangles; shores in 1 m triangles, relief in 2 m, beds in
  // 5 m.
  void CollisionMesh(std::vector<Vector3>& vertices, std::vector<int>& indices) const;

  // NavGeometry.
  void Bounds(float min[3], float max[3]) const override;
  void Triangles(float minX, float minZ, float maxX, float maxZ, std::vector<float>& vertices,
                 std::vector<int>& indices) const override;
  bool Blocked(float x, float z) const override { return WaterAt(x, z) != nullptr; }

 private:
  // Whether a 10 m cell is one level all over (dry flat ground, or a bed far from its shore), and which.
  bool FlatCell(int cx, int cz, float& height) const;
  bool TouchesWater(int cx, int cz) const;
  // The triangle size of a cell that is not of one level: 1 m on shores, 2 m on relief, 5 m on beds.
  int CellStep(int cx, int cz) const;
  void Grid(float minX, float minZ, float maxX, float maxZ, int step, std::vector<float>& vertices,
            std::vector<int>& indices) const;

  std::vector<float> heights_;
  std::vector<WaterBody> water_;
  float lowest_ = 0.0f;
  float highest_ = 0.0f;
};

}  // namespace engine
