#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Model.h"

namespace engine {

class Terrain;

// The map's ground and water as models in world space, drawn like any other: the ground in 32 m
// chunks (flat dry chunks of one height merged into rectangles of two triangles; a chunk with relief a
// 4 m grid coloured by height and slope), each water body a flat surface at its level, cut small
// enough for the waves to move it.
class TerrainMesher {
 public:
  static constexpr float chunkSize = 32.0f;
  static constexpr float cellSize = 4.0f;

  static std::vector<std::unique_ptr<Model>> Ground(const Terrain& terrain);
  static std::vector<std::unique_ptr<Model>> Water(const Terrain& terrain);
  // The ground's colour slots (sand, grass, high grass, dirt, rock) and the water's one.
  static const std::vector<Color>& GroundPalette();
  static const std::vector<Color>& WaterPalette();
};

}  // namespace engine
