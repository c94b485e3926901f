/*
 * Answers height and water queries for a map's ground and turns it into triangles for navigation
 * and collision. HeightAt is the common source: it interpolates the grid, then lowers the result
 * under water, and Grid samples it to build triangles. CollisionMesh first sorts the cells into
 * level and uneven ones, merges level cells into rectangles and sends the others through Grid at a
 * step suited to their detail. The height range is worked out once in the constructor, and the
 * queries change nothing afterwards.
 */
#include "engine/world/Terrain.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// 33 points along a side leave 32 cells between them, 320 m at 10 m each.
constexpr int kCells = Terrain::gridPoints - 1;
// Water beds: from 0.3 m under the surface at the shore down to 1.5 m under it 3 m out.
constexpr float kShoreDepth = 0.3f;
constexpr float kBedSlope = 0.4f;
constexpr float kBedDepthReach = 3.0f;

// The slope is zero at both 0 and 1, so neighbouring cells meet without a crease at the grid
// lines.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

Terrain::Terrain() : Terrain(std::vector<float>(gridPoints * gridPoints, 0.0f), {}) {}

Terrain::Terrain(std::vector<float> heights, std::vector<WaterBody> water)
    : heights_(std::move(heights)), water_(std::move(water)) {
  // A short list is padded with 0 and a long one cut, so the grid lookups below stay in range.
  heights_.resize(gridPoints * gridPoints, 0.0f);
  // The highest point can come from the grid alone because water beds only lower the ground. The
  // lowest must also count the full depth of the beds: a surface at -0.4 gives -0.4 - 0.3 - 1.2 =
  // -1.9.
  lowest_ = *std::min_element(heights_.begin(), heights_.end());
  highest_ = *std::max_element(heights_.begin(), heights_.end());
  for (const WaterBody& body : water_)
    lowest_ = std::min(lowest_, body.level - kShoreDepth - kBedSlope * kBedDepthReach);
}

float Terrain::GridHeight(float x, float z) const {
  // Points off the map take the height of the nearest edge. For x = -155 this gives 0.5, halfway
  // across the first cell.
  const float gx = std::clamp((x + halfSize) / spacing, 0.0f, static_cast<float>(kCells));
  const float gz = std::clamp((z + halfSize) / spacing, 0.0f, static_cast<float>(kCells));
  // At the far edge gx is 32, which has no cell of its own; cell 31 with a fraction of 1 gives the
  // last point and keeps cx + 1 inside the grid.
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
    // Taking the minimum means a bed never raises ground that is already lower, and where bodies
    // overlap the deepest wins. One metre from the shore of a surface at -0.4 the bed is at -0.4 -
    // 0.3 - 0.4 = -1.1.
    height = std::min(height, body.level - kShoreDepth - kBedSlope * d);
  }
  return height;
}

const WaterBody* Terrain::WaterAt(float x, float z) const {
  // Where bodies overlap, the first in the list is returned. The pointer refers into this
  // terrain's own list, so it must not outlive the terrain.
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
  Grid(minX, minZ, maxX, maxZ, 1, vertices, indices);
}

void Terrain::Grid(float minX, float minZ, float maxX, float maxZ, int step, std::vector<float>& vertices,
                   std::vector<int>& indices) const {
  // The area is widened to whole metres and then cut to the map, so a request wholly outside it
  // adds nothing.
  const int x0 = std::max(static_cast<int>(std::floor(minX)), static_cast<int>(-halfSize));
  const int z0 = std::max(static_cast<int>(std::floor(minZ)), static_cast<int>(-halfSize));
  const int x1 = std::min(static_cast<int>(std::ceil(maxX)), static_cast<int>(halfSize));
  const int z1 = std::min(static_cast<int>(std::ceil(maxZ)), static_cast<int>(halfSize));
  if (x1 <= x0 || z1 <= z0) return;
  // The division rounds up so that the far edge is always sampled. A 7 m span at step 2 gives 5
  // points, 0, 2, 4, 6 and 7, the last held back by the min below.
  const int w = (x1 - x0 + step - 1) / step + 1;
  const int d = (z1 - z0 + step - 1) / step + 1;
  // New indices start after the vertices already in the buffer (three floats each), so several
  // areas can be appended to the same lists.
  const int base = static_cast<int>(vertices.size() / 3);
  for (int j = 0; j < d; ++j) {
    const float z = static_cast<float>(std::min(z0 + j * step, z1));
    for (int i = 0; i < w; ++i) {
      const float x = static_cast<float>(std::min(x0 + i * step, x1));
      vertices.insert(vertices.end(), {x, HeightAt(x, z), z});
    }
  }
  for (int j = 0; j + 1 < d; ++j) {
    for (int i = 0; i + 1 < w; ++i) {
      const int a = base + j * w + i;
      const int b = a + 1;
      const int dd = a + w;
      const int c = dd + 1;
      // Both triangles go from a towards +z first and then +x, which makes their normals point up;
      // CollisionMesh's rectangles use the same winding.
      indices.insert(indices.end(), {a, dd, b, b, dd, c});
    }
  }
}

bool Terrain::TouchesWater(int cx, int cz) const {
  const float minX = -halfSize + cx * spacing;
  const float minZ = -halfSize + cz * spacing;
  for (const WaterBody& body : water_) {
    float bx0, bz0, bx1, bz1;
    body.Bounds(bx0, bz0, bx1, bz1);
    // This compares bounding boxes with a metre to spare, so it can say yes for a dry cell near a
    // bent shore. That costs finer triangles, whereas a wrong no would lose the shore.
    if (bx1 >= minX - 1 && bx0 <= minX + spacing + 1 && bz1 >= minZ - 1 && bz0 <= minZ + spacing + 1)
      return true;
  }
  return false;
}

bool Terrain::FlatCell(int cx, int cz, float& height) const {
  const auto h = [&](int ix, int iz) { return heights_[iz * gridPoints + ix]; };
  const float lowCorner = std::min({h(cx, cz), h(cx + 1, cz), h(cx, cz + 1), h(cx + 1, cz + 1)});
  const float highCorner = std::max({h(cx, cz), h(cx + 1, cz), h(cx, cz + 1), h(cx + 1, cz + 1)});
  if (!TouchesWater(cx, cz)) {
    height = 0.0f;
    // Dry ground counts as level only at exactly 0; a plateau at 2 is meshed as relief.
    return lowCorner == 0.0f && highCorner == 0.0f;
  }
  // A bed is level once 3 m from its shore: a cell whose every point is that far in lies at the bed.
  const float x = -halfSize + (cx + 0.5f) * spacing;
  const float z = -halfSize + (cz + 0.5f) * spacing;
  const float halfDiagonal = spacing * 0.7072f;
  for (const WaterBody& body : water_) {
    // The centre must be 3 + 7.07 + 0.5 = 10.57 m from the shore, so even the cell's corners lie
    // beyond the sloping part of the bed.
    if (!body.Contains(x, z) || body.EdgeDistance(x, z) < kBedDepthReach + halfDiagonal + 0.5f) continue;
    height = body.level - kShoreDepth - kBedSlope * kBedDepthReach;
    // Natural ground below the bed would show through it, and the cell would not be level.
    return lowCorner >= height;
  }
  return false;
}

int Terrain::CellStep(int cx, int cz) const {
  if (!TouchesWater(cx, cz)) return 2;
  // Under water all over (corners, edge middles, centre): the bed needs no detail.
  const float x0 = -halfSize + cx * spacing;
  const float z0 = -halfSize + cz * spacing;
  // Offsets 0, 5 and 10 on both axes make nine samples; a single dry one calls for the fine step.
  for (float dz = 0.0f; dz <= spacing; dz += spacing * 0.5f)
    for (float dx = 0.0f; dx <= spacing; dx += spacing * 0.5f)
      if (!WaterAt(x0 + dx, z0 + dz)) return 1;
  return 5;
}

void Terrain::CollisionMesh(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
  std::vector<char> used(kCells * kCells, 0);
  std::vector<char> flat(kCells * kCells, 0);
  std::vector<float> level(kCells * kCells, 0.0f);
  // Levels are worked out for the whole map first because the merging below looks ahead to cells
  // not yet visited.
  for (int cz = 0; cz < kCells; ++cz)
    for (int cx = 0; cx < kCells; ++cx) flat[cz * kCells + cx] = FlatCell(cx, cz, level[cz * kCells + cx]);
  const auto quad = [&](float x0, float z0, float x1, float z1, float y) {
    const int base = static_cast<int>(vertices.size());
    vertices.push_back({x0, y, z0});
    vertices.push_back({x1, y, z0});
    vertices.push_back({x1, y, z1});
    vertices.push_back({x0, y, z1});
    indices.insert(indices.end(), {base, base + 3, base + 1, base + 1, base + 3, base + 2});
  };
  for (int cz = 0; cz < kCells; ++cz) {
    for (int cx = 0; cx < kCells; ++cx) {
      const int cell = cz * kCells + cx;
      if (used[cell]) continue;
      const float x0 = -halfSize + cx * spacing;
      const float z0 = -halfSize + cz * spacing;
      if (!flat[cell]) {
        std::vector<float> v;
        std::vector<int> t;
        Grid(x0, z0, x0 + spacing, z0 + spacing, CellStep(cx, cz), v, t);
        const int base = static_cast<int>(vertices.size());
        for (std::size_t i = 0; i < v.size(); i += 3) vertices.push_back({v[i], v[i + 1], v[i + 2]});
        for (int index : t) indices.push_back(base + index);
        used[cell] = 1;
        continue;
      }
      // The widest run of cells of this level along x, then as many rows as keep the whole run.
      const auto same = [&](int i) { return flat[i] && !used[i] && level[i] == level[cell]; };
      // The current cell always matches itself, so the width ends at 1 or more. On a flat dry map
      // the run is 32 wide and 32 deep: one rectangle, two triangles.
      int width = 0;
      while (cx + width < kCells && same(cz * kCells + cx + width)) ++width;
      int depth = 1;
      for (; cz + depth < kCells; ++depth) {
        bool row = true;
        for (int i = 0; i < width && row; ++i) row = same((cz + depth) * kCells + cx + i);
        if (!row) break;
      }
      for (int j = 0; j < depth; ++j)
        for (int i = 0; i < width; ++i) used[(cz + j) * kCells + cx + i] = 1;
      quad(x0, z0, -halfSize + (cx + width) * spacing, -halfSize + (cz + depth) * spacing, level[cell]);
    }
  }
}

}  // namespace engine
