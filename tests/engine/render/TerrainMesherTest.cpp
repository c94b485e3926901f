#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Model.h"
#include "engine/render/TerrainMesher.h"
#include "engine/world/Terrain.h"

namespace {

using engine::Model;
using engine::Terrain;
using engine::TerrainMesher;

// How many of the models' triangles hold the point (x, z), seen from above.
int Covering(const std::vector<std::unique_ptr<Model>>& models, float x, float z) {
  int count = 0;
  for (const auto& model : models)
    for (std::size_t v = 0; v + 2 < model->vertices.size(); v += 3) {
      const auto& a = model->vertices[v].position;
      const auto& b = model->vertices[v + 1].position;
      const auto& c = model->vertices[v + 2].position;
      auto side = [&](const float* p, const float* q) {
        return (q[0] - p[0]) * (z - p[2]) - (q[2] - p[2]) * (x - p[0]);
      };
      const float ab = side(a, b);
      const float bc = side(b, c);
      const float ca = side(c, a);
      if ((ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0)) ++count;
    }
  return count;
}

TEST(TerrainMesherTest, FlatGroundMergesIntoRectanglesAndTheGroundCoversTheMapOnce) {
  // Flat all over: the whole map is one rectangle.
  const auto plain = TerrainMesher::Ground(Terrain());
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0]->triangleCount(), 2);
  EXPECT_FLOAT_EQ(plain[0]->boundsMin.x, -Terrain::halfSize);
  EXPECT_FLOAT_EQ(plain[0]->boundsMax.z, Terrain::halfSize);

  // A hill at the centre: the four chunks around it keep their relief, the flat ground around them
  // is a few rectangles, and every point of the map lies on exactly one triangle.
  std::vector<float> heights(Terrain::gridPoints * Terrain::gridPoints, 0.0f);
  heights[(Terrain::gridPoints / 2) * Terrain::gridPoints + Terrain::gridPoints / 2] = 5.0f;
  const auto hill = TerrainMesher::Ground(Terrain(heights, {}));
  int relief = 0;
  int flat = 0;
  for (const auto& model : hill) (model->triangleCount() == 2 ? flat : relief)++;
  EXPECT_EQ(relief, 4);
  EXPECT_LE(flat, 4);
  for (float z = -158.71f; z < Terrain::halfSize; z += 8.0f)
    for (float x = -159.63f; x < Terrain::halfSize; x += 8.0f)
      ASSERT_EQ(Covering(hill, x, z), 1) << "at (" << x << ", " << z << ")";
}

}  // namespace
