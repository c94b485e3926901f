/*
 * Supplies the plane geometry of a water polygon: containment, distance to the shore, a test for
 * crossing edges, a bounding box and triangles for its surface. The methods read the same corner
 * list and treat the last corner as joined to the first, so the list must not repeat its first
 * point. None of them changes the body, and they can be called in any order.
 */
#include "engine/world/WaterBody.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Twice the signed area of triangle a, b, c: the sign tells on which side of the line from a to b
// the point c lies, and 0 means on it.
float Cross(float ax, float az, float bx, float bz, float cx, float cz) {
  return (bx - ax) * (cz - az) - (bz - az) * (cx - ax);
}

bool SegmentsCross(std::pair<float, float> a, std::pair<float, float> b, std::pair<float, float> c,
                   std::pair<float, float> d) {
  const float d1 = Cross(c.first, c.second, d.first, d.second, a.first, a.second);
  const float d2 = Cross(c.first, c.second, d.first, d.second, b.first, b.second);
  const float d3 = Cross(a.first, a.second, b.first, b.second, c.first, c.second);
  const float d4 = Cross(a.first, a.second, b.first, b.second, d.first, d.second);
  // Segments cross when each has its ends on opposite sides of the other. A zero means an end lies
  // on the other's line, so mere touching is not counted.
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

}  // namespace

bool WaterBody::Contains(float x, float z) const {
  bool inside = false;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const auto [xi, zi] = polygon[i];
    const auto [xj, zj] = polygon[j];
    // Counts the edges crossed by a ray towards +x; an odd count means inside. The first test also
    // skips edges level in z, which would otherwise divide by zero, and counts a corner shared by
    // two edges consistently.
    if ((zi > z) != (zj > z) && x < (xj - xi) * (z - zi) / (zj - zi) + xi) inside = !inside;
  }
  return inside;
}

float WaterBody::EdgeDistance(float x, float z) const {
  float best = std::numeric_limits<float>::max();
  const std::size_t n = polygon.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const auto [ax, az] = polygon[j];
    const auto [bx, bz] = polygon[i];
    const float dx = bx - ax;
    const float dz = bz - az;
    const float len = dx * dx + dz * dz;
    // t is the nearest point's place along the edge, held to its ends by the clamp; an edge of
    // zero length uses its start.
    float t = len > 0 ? ((x - ax) * dx + (z - az) * dz) / len : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float px = ax + t * dx - x;
    const float pz = az + t * dz - z;
    // Squared distances are compared so that one root at the end is enough.
    best = std::min(best, px * px + pz * pz);
  }
  return std::sqrt(best);
}

bool WaterBody::SelfIntersects() const {
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      // Neighbouring edges share a corner and are skipped, including the last edge with the first.
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;
      if (SegmentsCross(polygon[i], polygon[(i + 1) % n], polygon[j], polygon[(j + 1) % n])) return true;
    }
  }
  return false;
}

void WaterBody::Bounds(float& minX, float& minZ, float& maxX, float& maxZ) const {
  // Without corners the minimum stays above the maximum, so an overlap test against the box fails.
  minX = minZ = std::numeric_limits<float>::max();
  maxX = maxZ = std::numeric_limits<float>::lowest();
  for (const auto& [x, z] : polygon) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minZ = std::min(minZ, z);
    maxZ = std::max(maxZ, z);
  }
}

std::vector<int> WaterBody::Triangulate() const {
  // Ear clipping: cut off a convex corner with no other corner inside, until three are left.
  std::vector<int> left(polygon.size());
  for (std::size_t i = 0; i < left.size(); ++i) left[i] = static_cast<int>(i);
  float area = 0.0f;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
    area += polygon[j].first * polygon[i].second - polygon[i].first * polygon[j].second;
  // The sign of the area gives the direction the corners run in; multiplying by it lets the tests
  // below work for either direction.
  const float turn = area > 0 ? 1.0f : -1.0f;
  const auto at = [&](int k) { return polygon[k]; };
  std::vector<int> triangles;
  while (left.size() > 3) {
    bool cut = false;
    for (std::size_t i = 0; i < left.size() && !cut; ++i) {
      const int a = left[(i + left.size() - 1) % left.size()];
      const int b = left[i];
      const int c = left[(i + 1) % left.size()];
      const auto [ax, az] = at(a);
      const auto [bx, bz] = at(b);
      const auto [cx, cz] = at(c);
      // A corner that bends inwards or lies on a straight line cannot be cut off.
      if (Cross(ax, az, bx, bz, cx, cz) * turn <= 0.0f) continue;
      bool empty = true;
      for (int k : left) {
        if (k == a || k == b || k == c) continue;
        const auto [px, pz] = at(k);
        // A corner lying exactly on the candidate's border counts as inside, so that candidate is
        // refused.
        if (Cross(ax, az, bx, bz, px, pz) * turn >= 0 && Cross(bx, bz, cx, cz, px, pz) * turn >= 0 &&
            Cross(cx, cz, ax, az, px, pz) * turn >= 0) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      triangles.insert(triangles.end(), {a, b, c});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      cut = true;
    }
    if (!cut) break;  // only for polygons that are not simple, which a map never ships
  }
  // A simple polygon of n corners gives n - 2 triangles: five corners give 3 triangles, 9 indices.
  if (left.size() == 3) triangles.insert(triangles.end(), {left[0], left[1], left[2]});
  return triangles;
}

}  // namespace engine
