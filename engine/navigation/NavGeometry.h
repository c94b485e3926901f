#pragma once

#include <vector>

namespace engine {

// The ground a navigation build rasterises: triangles by region, and where the ground is closed to
// walking whatever its shape (under water). A map's terrain is one; tests build small ones.
class NavGeometry {
 public:
  virtual ~NavGeometry() = default;
  // The ground's box: x and z of the area to cover, lowest and highest y.
  virtual void Bounds(float min[3], float max[3]) const = 0;
  // Appends triangles covering at least [minX, maxX] x [minZ, maxZ] (x, y, z per vertex; three
  // indices per triangle, counter-clockwise seen from above).
  virtual void Triangles(float minX, float minZ, float maxX, float maxZ, std::vector<float>& vertices,
                         std::vector<int>& indices) const = 0;
  virtual bool Blocked(float x, float z) const = 0;
};

}  // namespace engine
