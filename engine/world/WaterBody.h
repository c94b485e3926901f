#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// A body of water: a simple polygon on the ground (x, z; closed, the first point not repeated) and its
// surface level, below the play ground's 0. Its style is how it is drawn ("PlainWater", "AdvancedWater").
class WaterBody {
 public:
  std::string name;
  std::string style = "PlainWater";
  float level = -0.4f;
  std::vector<std::pair<float, float>> polygon;

  bool Contains(float x, float z) const;
  // Distance on the ground from (x, z) to the polygon's edge.
  float EdgeDistance(float x, float z) const;
  // Whether the polygon's edges cross each other (it is not simple).
  bool SelfIntersects() const;
  void Bounds(float& minX, float& minZ, float& maxX, float& maxZ) const;
  // The polygon cut into triangles (indices into `polygon`, three per triangle, facing up).
  std::vector<int> Triangulate() const;
};

}  // namespace engine
