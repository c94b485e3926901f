/*
 * Builds meshes from the terrain's heights and water polygons. Ground first finds which chunks are
 * level and away from water, then walks the chunks in rows, growing rectangles over level ones and
 * gridding the rest. Water triangulates each body and halves the triangles until their edges are
 * short. Both end in Finish, which needs all vertices in place to compute the bounds. Vertices
 * carry a slot index, so slot names and palettes must keep one order.
 */
#include "engine/render/TerrainMesher.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/world/Terrain.h"

namespace engine {

namespace {

// The values index both the slot names in Finish and the colours in GroundPalette; a change of
// order must be made in all three.
enum GroundSlot { Sand, Grass, HighGrass, Dirt, Rock };

void Corner(Model& model, const glm::vec3& p, const glm::vec3& n, int slot) {
  model.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, static_cast<float>(slot)});
}

// One triangle facing up, coloured by its height and steepness.
void GroundTriangle(Model& model, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
  // Swapping two corners reverses the winding along with the normal, so the two still agree.
  if (n.y < 0.0f) {
    std::swap(b, c);
    n = -n;
  }
  const float height = (a.y + b.y + c.y) / 3.0f;
  // One minus the cosine of the slope: 0 is level, 0.12 about 28 degrees and 0.35 about 49.
  // Steepness is tested before height, so a steep slope is dirt or rock at any height.
  const float steep = 1.0f - n.y;
  int slot = Grass;
  if (steep > 0.35f)
    slot = Rock;
  else if (steep > 0.12f)
    slot = Dirt;
  else if (height < -0.05f)
    slot = Sand;
  else if (height > 6.0f)
    slot = HighGrass;
  Corner(model, a, n, slot);
  Corner(model, b, n, slot);
  Corner(model, c, n, slot);
}

void Finish(Model& model) {
  model.slots = {"sand", "grass", "high_grass", "dirt", "rock"};
  // The box starts inside out so that the first vertex sets both corners.
  model.boundsMin = glm::vec3(1e9f);
  model.boundsMax = glm::vec3(-1e9f);
  for (const ModelVertex& v : model.vertices) {
    const glm::vec3 p(v.position[0], v.position[1], v.position[2]);
    model.boundsMin = glm::min(model.boundsMin, p);
    model.boundsMax = glm::max(model.boundsMax, p);
  }
}

// Splits a triangle until no edge is longer than `longest`.
void Subdivide(Model& model, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, float longest) {
  const float ab = glm::distance(a, b);
  const float bc = glm::distance(b, c);
  const float ca = glm::distance(c, a);
  if (std::max({ab, bc, ca}) <= longest) {
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    // Zero when the triangle has no area; it is then written in the order given.
    const bool facesUp = glm::cross(b - a, c - a).y >= 0.0f;
    Corner(model, a, up, 0);
    Corner(model, facesUp ? b : c, up, 0);
    Corner(model, facesUp ? c : b, up, 0);
    return;
  }
  // Only an edge over the limit is ever halved, and at its midpoint, so two triangles sharing an
  // edge cut it alike and leave no crack. With a limit of 4, an edge of 10 becomes 5, then 2.5.
  if (ab >= bc && ab >= ca) {
    const glm::vec3 m = (a + b) * 0.5f;
    Subdivide(model, a, m, c, longest);
    Subdivide(model, m, b, c, longest);
  } else if (bc >= ca) {
    const glm::vec3 m = (b + c) * 0.5f;
    Subdivide(model, a, b, m, longest);
    Subdivide(model, a, m, c, longest);
  } else {
    const glm::vec3 m = (c + a) * 0.5f;
    Subdivide(model, a, b, m, longest);
    Subdivide(model, m, b, c, longest);
  }
}

}  // namespace

// The static vector keeps one address for the whole run; WorldCollector compares that address to
// tell whether a batch can keep its colours.
const std::vector<Color>& TerrainMesher::GroundPalette() {
  static const std::vector<Color> palette = {
      {0.78f, 0.72f, 0.52f, 1.0f},  // sand
      {0.42f, 0.62f, 0.30f, 1.0f},  // grass
      {0.36f, 0.54f, 0.28f, 1.0f},  // high grass
      {0.52f, 0.42f, 0.28f, 1.0f},  // dirt
      {0.50f, 0.49f, 0.47f, 1.0f},  // rock
  };
  return palette;
}

const std::vector<Color>& TerrainMesher::WaterPalette() {
  static const std::vector<Color> palette = {{0.22f, 0.46f, 0.68f, 1.0f}};
  return palette;
}

std::vector<std::unique_ptr<Model>> TerrainMesher::Ground(const Terrain& terrain) {
  std::vector<std::unique_ptr<Model>> chunks;
  const float half = Terrain::halfSize;
  const int perSide = static_cast<int>(std::ceil(2.0f * half / chunkSize));
  const int cells = static_cast<int>(chunkSize / cellSize);
  // The last chunk is cut at the map's edge: a half size of 100 would give 7 chunks per side, the
  // last from 92 to 100.
  auto edge = [&](int c) { return std::min(-half + static_cast<float>(c) * chunkSize, half); };
  // Which chunks are flat and dry all over, and at what height.
  std::vector<char> flat(static_cast<std::size_t>(perSide * perSide), 1);
  std::vector<float> level(flat.size(), 0.0f);
  for (int cz = 0; cz < perSide; ++cz)
    for (int cx = 0; cx < perSide; ++cx) {
      const std::size_t at = static_cast<std::size_t>(cz * perSide + cx);
      const float x0 = edge(cx);
      const float z0 = edge(cz);
      const float x1 = edge(cx + 1);
      const float z1 = edge(cz + 1);
      level[at] = terrain.HeightAt(x0, z0);
      // Samples the cell corners, both borders included (9 by 9 for 8 cells), and stops at the
      // first one that differs from the chunk's first corner or is near water.
      for (int j = 0; j <= cells && flat[at]; ++j)
        for (int i = 0; i <= cells && flat[at]; ++i) {
          const float x = std::min(x0 + static_cast<float>(i) * cellSize, x1);
          const float z = std::min(z0 + static_cast<float>(j) * cellSize, z1);
          if (std::abs(terrain.HeightAt(x, z) - level[at]) > 1e-3f || terrain.NearWater(x, z, cellSize))
            flat[at] = 0;
        }
    }
  // Flat chunks of one height merge with their neighbours into rectangles of two triangles (each a
  // draw of its own, so fewer of them); a chunk with relief is a 4 m grid.
  std::vector<char> taken(flat.size(), 0);
  // The height passed in is that of the rectangle's first chunk, so small differences cannot add
  // up from neighbour to neighbour.
  auto joins = [&](int cx, int cz, float height) {
    const std::size_t at = static_cast<std::size_t>(cz * perSide + cx);
    return flat[at] && !taken[at] && std::abs(level[at] - height) <= 1e-3f;
  };
  for (int cz = 0; cz < perSide; ++cz)
    for (int cx = 0; cx < perSide; ++cx) {
      const std::size_t at = static_cast<std::size_t>(cz * perSide + cx);
      if (taken[at]) continue;
      auto model = std::make_unique<Model>();
      model->name = "ground_" + std::to_string(cx) + "_" + std::to_string(cz);
      const float x0 = edge(cx);
      const float z0 = edge(cz);
      if (flat[at]) {
        const float h0 = level[at];
        // Widens along x first, then adds rows below only while every chunk of the row joins.
        // Three chunks by two become one 96 by 64 m rectangle, and marking them taken makes the
        // outer loops pass over them.
        int width = 1;
        while (cx + width < perSide && joins(cx + width, cz, h0)) ++width;
        int depth = 1;
        for (bool whole = true; whole && cz + depth < perSide;) {
          for (int i = 0; i < width && whole; ++i) whole = joins(cx + i, cz + depth, h0);
          if (whole) ++depth;
        }
        for (int j = 0; j < depth; ++j)
          for (int i = 0; i < width; ++i) taken[static_cast<std::size_t>((cz + j) * perSide + cx + i)] = 1;
        const float x1 = edge(cx + width);
        const float z1 = edge(cz + depth);
        GroundTriangle(*model, {x0, h0, z0}, {x1, h0, z0}, {x1, h0, z1});
        GroundTriangle(*model, {x0, h0, z0}, {x1, h0, z1}, {x0, h0, z1});
      } else {
        taken[at] = 1;
        const float x1 = edge(cx + 1);
        const float z1 = edge(cz + 1);
        for (int j = 0; j < cells; ++j)
          for (int i = 0; i < cells; ++i) {
            const float ax = x0 + static_cast<float>(i) * cellSize;
            const float az = z0 + static_cast<float>(j) * cellSize;
            const float bx = std::min(ax + cellSize, x1);
            const float bz = std::min(az + cellSize, z1);
            // In a chunk cut short by the map's edge, cells starting at or past it would have no
            // area and so no normal.
            if (ax >= x1 || az >= z1) continue;
            // Heights are sampled at world positions, so cells that share a corner get the same
            // height there and their surfaces meet.
            const glm::vec3 p00(ax, terrain.HeightAt(ax, az), az);
            const glm::vec3 p10(bx, terrain.HeightAt(bx, az), az);
            const glm::vec3 p11(bx, terrain.HeightAt(bx, bz), bz);
            const glm::vec3 p01(ax, terrain.HeightAt(ax, bz), bz);
            GroundTriangle(*model, p00, p10, p11);
            GroundTriangle(*model, p00, p11, p01);
          }
      }
      Finish(*model);
      chunks.push_back(std::move(model));
    }
  return chunks;
}

std::vector<std::unique_ptr<Model>> TerrainMesher::Water(const Terrain& terrain) {
  std::vector<std::unique_ptr<Model>> surfaces;
  for (const WaterBody& body : terrain.water()) {
    auto model = std::make_unique<Model>();
    model->name = "water_" + body.name;
    const std::vector<int> triangles = body.Triangulate();
    // Three indices into the polygon make a triangle; an incomplete last group is ignored.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
      auto point = [&](int index) {
        const auto& [x, z] = body.polygon[static_cast<std::size_t>(index)];
        return glm::vec3(x, body.level, z);
      };
      Subdivide(*model, point(triangles[t]), point(triangles[t + 1]), point(triangles[t + 2]), 4.0f);
    }
    // Must come before Finish, which would leave an empty model with its bounds inside out.
    if (model->vertices.empty()) continue;
    Finish(*model);
    // Must follow Finish, which fills in the ground's names; Subdivide gave every vertex slot 0,
    // the only one here.
    model->slots = {"water"};
    surfaces.push_back(std::move(model));
  }
  return surfaces;
}

}  // namespace engine
