#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The navigation of one map as the content build stores it: where the tile grid lies and every
// tile layer, compressed, ready for the tile cache. The game builds the mesh tiles from these.
class NavTileData {
 public:
  float origin[3] = {0.0f, 0.0f, 0.0f};  // the grid's corner (x, lowest y, z)
  float heightRange = 0.0f;              // lowest to highest ground
  int tilesX = 0;
  int tilesZ = 0;
  std::vector<std::vector<std::uint8_t>> layers;

  // A flat byte form, and back; Read throws std::runtime_error on damaged data.
  void Write(std::vector<std::uint8_t>& out) const;
  static NavTileData Read(const std::uint8_t* data, std::size_t size);
};

}  // namespace engine
