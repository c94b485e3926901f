#pragma once

#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavTileData.h"

namespace engine {

// The content build's half of navigation: Recast voxelises the ground tile by tile with the one set
// of settings (NavSettings) and stores each tile's height layers, compressed, for the tile cache.
class NavTileBuilder {
 public:
  static NavTileData Build(const NavGeometry& geometry);
};

}  // namespace engine
