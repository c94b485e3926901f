#include "engine/world/Terrain.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kCells = Terrain::gridPoints - 1;
// Water beds: from 0.3 m under the surface at the shore down to 1.5 m under it 3 m out.
constexpr float kShoreDepth = 0.3f;
constexpr float kBedSlope = 0.4f;
constexpr float kBedDepthReach = 3.0f;

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

Terrain::Terrain() : Terrain(std::vector<float>(gridPoints * gridPoints, 0.0f), {}) {}

Terrain::Terrain(std::vector<float> heights, std::vector<WaterBody> water)
    : heights_(std::move(heights)), water_(std::move(water)) {
  heights_.resize(gridPoints * gridPoints, 0.0f);
  lowest_ = *std::min_element(heights_.begin(), heights_.end());
  highest_ = *std::max_element(heights_.begin(), heights_.end());
  for (const WaterBody& body : water_)
    lowest_ = std::min(lowest_, body.level - kShoreDepth - kBedSlope * kBedDepthReach);
}

float Terrain::GridHeight(float x, float z) const {
  const float gx = std::clamp((x + halfSize) / spacing, 0.0f, static_cast<float>(kCells));
  const float gz = std::clamp((z + halfSize) / spacing, 0.0f, static_cast<float>(kCells));
  const int cx = std::min(static_cast<int>(gx), kCells - 1);
  const int cz = std::min(static_cast<int>(gz), kCells - 1);
  const float tx = Smooth(gx - cx);
  const float tz = Smooth(gz - cz);
  const auto h = [&](int ix, int iz) { return heights_[iz * gridPoints + ix]; };
  const float a = h(cx, cz) + (h(cx + 1, cz) - h(cx, cz)) * tx;
  const float b = h(cx, cz + 1) + (h(cx + 1, cz + 1) - h(cx, cz + 1)) * tx;
  return a + (b - a) * tz;
}

float Terrain::HeightAt(float x, float z) const {
  float height = GridHeight(x, z);
  for (const WaterBody& body : water_) {
    if (!body.Contains(x, z)) continue;
    const float d = std::min(body.EdgeDistance(x, z), kBedDepthReach);
    height = std::min(height, body.level - kShoreDepth - kBedSlope * d);
  }
  return height;
}

const WaterBody* Terrain::WaterAt(float x, float z) const {
  for (const WaterBody& body : water_)
    if (body.Contains(x, z)) return &body;
  return nullptr;
}

bool Terrain::NearWater(float x, float z, float margin) const {
  for (const WaterBody& body : water_)
    if (body.Contains(x, z) || body.EdgeDistance(x, z) <= margin) return true;
  return false;
}

void Terrain::Bounds(float min[3], float max[3]) const {
  min[0] = -halfSize;
  min[1] = lowest_;
  min[2] = -halfSize;
  max[0] = halfSize;
  max[1] = highest_;
  max[2] = halfSize;
}

void Terrain::Triangles(float minX, float minZ, float maxX, float maxZ, std::vector<float>& vertices,
                        std::vector<int>& indices) const {
  const int x0 = std::max(static_cast<int>(std::floor(minX)), static_cast<int>(-halfSize));
  const int z0 = std::max(static_cast<int>(std::floor(minZ)), static_cast<int>(-halfSize));
  const int x1 = std::min(static_cast<int>(std::ceil(maxX)), static_cast<int>(halfSize));
  const int z1 = std::min(static_cast<int>(std::ceil(maxZ)), static_cast<int>(halfSize));
  if (x1 <= x0 || z1 <= z0) return;
  const int w = x1 - x0 + 1;
  const int base = static_cast<int>(vertices.size() / 3);
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      vertices.push_back(static_cast<float>(x));
      vertices.push_back(HeightAt(static_cast<float>(x), static_cast<float>(z)));
      vertices.push_back(static_cast<float>(z));
    }
  }
  for (int z = 0; z < z1 - z0; ++z) {
    for (int x = 0; x < x1 - x0; ++x) {
      const int a = base + z * w + x;
      const int b = a + 1;
      const int d = a + w;
      const int c = d + 1;
      indices.insert(indices.end(), {a, d, b, b, d, c});
    }
  }
}

bool Terrain::FlatCell(int cx, int cz) const {
  const auto h = [&](int ix, int iz) { return heights_[iz * gridPoints + ix]; };
  if (h(cx, cz) != 0.0f || h(cx + 1, cz) != 0.0f || h(cx, cz + 1) != 0.0f || h(cx + 1, cz + 1) != 0.0f)
    return false;
  const float minX = -halfSize + cx * spacing;
  const float minZ = -halfSize + cz * spacing;
  for (const WaterBody& body : water_) {
    float bx0, bz0, bx1, bz1;
    body.Bounds(bx0, bz0, bx1, bz1);
    if (bx1 >= minX - 1 && bx0 <= minX + spacing + 1 && bz1 >= minZ - 1 && bz0 <= minZ + spacing + 1)
      return false;
  }
  return true;
}

void Terrain::CollisionMesh(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
  std::vector<char> used(kCells * kCells, 0);
  std::vector<char> flat(kCells * kCells, 0);
  for (int cz = 0; cz < kCells; ++cz)
    for (int cx = 0; cx < kCells; ++cx) flat[cz * kCells + cx] = FlatCell(cx, cz);
  const auto quad = [&](float x0, float z0, float x1, float z1) {
    const int base = static_cast<int>(vertices.size());
    vertices.push_back({x0, 0.0f, z0});
    vertices.push_back({x1, 0.0f, z0});
    vertices.push_back({x1, 0.0f, z1});
    vertices.push_back({x0, 0.0f, z1});
    indices.insert(indices.end(), {base, base + 3, base + 1, base + 1, base + 3, base + 2});
  };
  for (int cz = 0; cz < kCells; ++cz) {
    for (int cx = 0; cx < kCells; ++cx) {
      if (used[cz * kCells + cx]) continue;
      if (!flat[cz * kCells + cx]) {
        // Relief or water: the cell at 1 m.
        std::vector<float> v;
        std::vector<int> t;
        const float x0 = -halfSize + cx * spacing;
        const float z0 = -halfSize + cz * spacing;
        Triangles(x0, z0, x0 + spacing, z0 + spacing, v, t);
        const int base = static_cast<int>(vertices.size());
        for (std::size_t i = 0; i < v.size(); i += 3) vertices.push_back({v[i], v[i + 1], v[i + 2]});
        for (int index : t) indices.push_back(base + index);
        used[cz * kCells + cx] = 1;
        continue;
      }
      // The widest run of flat cells along x, then as many rows as keep the whole run flat.
      int width = 0;
      while (cx + width < kCells && flat[cz * kCells + cx + width] && !used[cz * kCells + cx + width])
        ++width;
      int depth = 1;
      for (; cz + depth < kCells; ++depth) {
        bool row = true;
        for (int i = 0; i < width && row; ++i)
          row = flat[(cz + depth) * kCells + cx + i] && !used[(cz + depth) * kCells + cx + i];
        if (!row) break;
      }
      for (int j = 0; j < depth; ++j)
        for (int i = 0; i < width; ++i) used[(cz + j) * kCells + cx + i] = 1;
      quad(-halfSize + cx * spacing, -halfSize + cz * spacing, -halfSize + (cx + width) * spacing,
           -halfSize + (cz + depth) * spacing);
    }
  }
}

}  // namespace engine
