/*
 * Turns ground triangles into compressed tile layers. Build fixes the grid's origin and tile
 * counts, then calls BuildTile for each tile, which voxelises the triangles around it, closes
 * steep, cramped and blocked ground, erodes the edges, splits the result into height layers and
 * appends them to the shared NavTileData. A failing Recast or Detour step throws
 * std::runtime_error and ends the whole build.
 */
#include "engine/navigation/NavTileBuilder.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include "engine/navigation/NavSettings.h"
#include "engine/navigation/NavTileCompressor.h"

namespace engine {

namespace {

// Recast objects must go back through their own free functions; one overload per type lets a
// single deleter serve all three unique_ptrs below.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* h) const { rcFreeHeightField(h); }
  void operator()(rcCompactHeightfield* h) const { rcFreeCompactHeightfield(h); }
  void operator()(rcHeightfieldLayerSet* h) const { rcFreeHeightfieldLayerSet(h); }
};

// Converts the settings from metres to whole voxels. The bounds copied here span the whole ground;
// BuildTile replaces x and z with the tile's own and keeps the heights.
rcConfig TileConfig(const float groundMin[3], const float groundMax[3]) {
  rcConfig cfg{};
  cfg.cs = NavSettings::cellSize;
  cfg.ch = NavSettings::cellHeight;
  cfg.walkableSlopeAngle = NavSettings::maxSlopeDegrees;
  // Each rounding errs towards the stricter ground: height 2.0 / 0.2 gives 10 voxels, climb 0.45 /
  // 0.2 = 2.25 rounds down to 2, and radius 0.4 / 0.3 = 1.33 rounds up to 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(NavSettings::agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(NavSettings::agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(NavSettings::agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = NavSettings::tileCells;
  // The border must be wider than the erosion, so that a tile's edge erodes as if its neighbours
  // were there. With a radius of 2 cells it is 5, and the grid is 64 + 2 * 5 = 74 cells wide.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = 6.0f * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  rcVcopy(cfg.bmin, groundMin);
  rcVcopy(cfg.bmax, groundMax);
  return cfg;
}

// Reads only the origin from grid and appends to the layers of out; Build passes the same object
// for both, so its origin must be set before the first call.
void BuildTile(const NavGeometry& geometry, const NavTileData& grid, int tx, int tz, const float groundMin[3],
               const float groundMax[3], rcContext& ctx, NavTileCompressor& compressor, NavTileData& out) {
  rcConfig cfg = TileConfig(groundMin, groundMax);
  const float border = cfg.borderSize * cfg.cs;
  // The box is the tile plus the border on each side. With a border of 1.5 m, tile 1 covers 19.2
  // to 38.4 m from the origin and its box 17.7 to 39.9 m, which is exactly 74 cells of 0.3 m.
  cfg.bmin[0] = grid.origin[0] + tx * NavSettings::tileSize - border;
  cfg.bmin[2] = grid.origin[2] + tz * NavSettings::tileSize - border;
  cfg.bmax[0] = grid.origin[0] + (tx + 1) * NavSettings::tileSize + border;
  cfg.bmax[2] = grid.origin[2] + (tz + 1) * NavSettings::tileSize + border;

  std::vector<float> vertices;
  std::vector<int> indices;
  geometry.Triangles(cfg.bmin[0], cfg.bmin[2], cfg.bmax[0], cfg.bmax[2], vertices, indices);
  // A tile without ground adds no layer, which is not an error.
  if (indices.empty()) return;
  const int vertexCount = static_cast<int>(vertices.size() / 3);
  const int triangleCount = static_cast<int>(indices.size() / 3);

  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    throw std::runtime_error("cannot make a heightfield");
  // All triangles start closed, and the marking opens only those within the slope limit, so steep
  // ones still enter the heightfield as solid but unwalkable.
  std::vector<unsigned char> areas(triangleCount, RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, vertices.data(), vertexCount, indices.data(),
                          triangleCount, areas.data());
  if (!rcRasterizeTriangles(&ctx, vertices.data(), vertexCount, indices.data(), areas.data(), triangleCount,
                            *solid, cfg.walkableClimb))
    throw std::runtime_error("cannot rasterise the ground");
  // This filter can reopen spans on low steps, so it runs before the two that close spans at
  // ledges and under low ceilings; in the other order it could undo their work.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, HeightfieldDeleter> compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
    throw std::runtime_error("cannot compact the heightfield");
  // Water closes the ground cell by cell, before the erosion keeps agents off its edge.
  for (int z = 0; z < compact->height; ++z) {
    for (int x = 0; x < compact->width; ++x) {
      const rcCompactCell& cell = compact->cells[x + z * compact->width];
      // The half cell moves the test point from the cell's corner to its centre.
      const float wx = compact->bmin[0] + (x + 0.5f) * cfg.cs;
      const float wz = compact->bmin[2] + (z + 0.5f) * cfg.cs;
      // A blocked point closes every span in its column, whatever the height.
      if (cell.count == 0 || !geometry.Blocked(wx, wz)) continue;
      for (unsigned i = cell.index, end = cell.index + cell.count; i < end; ++i)
        compact->areas[i] = RC_NULL_AREA;
    }
  }
  // Takes 2 cells off every edge of the open ground, so the agent's centre can follow the finished
  // mesh's border without its body crossing the real edge.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) throw std::runtime_error("cannot erode");

  std::unique_ptr<rcHeightfieldLayerSet, HeightfieldDeleter> layers(rcAllocHeightfieldLayerSet());
  // The border is cut off again here, leaving layers of the tile's own 64 cells.
  if (!layers || !rcBuildHeightfieldLayers(&ctx, *compact, cfg.borderSize, cfg.walkableHeight, *layers))
    throw std::runtime_error("cannot build the height layers");
  // Layers past the fourth are dropped: NavWorld sizes its tile cache, and NavTileData::Read
  // limits the layer count, by four per tile.
  for (int i = 0; i < layers->nlayers && i < NavSettings::maxLayersPerTile; ++i) {
    const rcHeightfieldLayer& layer = layers->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    // Detour's second grid axis is called y but runs along world z.
    header.ty = tz;
    header.tlayer = i;
    dtVcopy(header.bmin, layer.bmin);
    dtVcopy(header.bmax, layer.bmax);
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    unsigned char* data = nullptr;
    int size = 0;
    if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons,
                                             &data, &size)))
      throw std::runtime_error("cannot store a tile layer");
    // The bytes are copied out first, because Detour allocated the block and dtFree has to release
    // it.
    out.layers.emplace_back(data, data + size);
    dtFree(data);
  }
}

}  // namespace

NavTileData NavTileBuilder::Build(const NavGeometry& geometry) {
  float groundMin[3];
  float groundMax[3];
  geometry.Bounds(groundMin, groundMax);
  // Room above and below, so the voxels hold the whole ground. Voxel tops round up to the next step:
  // the floor sits a hair above a whole number of steps, so ground at a whole step (the play ground at
  // 0) comes out 1 cm high rather than a step high.
  groundMin[1] =
      std::floor((groundMin[1] - 1.0f) / NavSettings::cellHeight) * NavSettings::cellHeight + 0.01f;
  groundMax[1] += 1.0f;
  NavTileData tiles;
  tiles.origin[0] = groundMin[0];
  tiles.origin[1] = groundMin[1];
  tiles.origin[2] = groundMin[2];
  tiles.heightRange = groundMax[1] - groundMin[1];
  // Rounded up, so a partly covered strip still gets a tile: 50 m / 19.2 m = 2.6 makes 3 tiles.
  tiles.tilesX = static_cast<int>(std::ceil((groundMax[0] - groundMin[0]) / NavSettings::tileSize));
  tiles.tilesZ = static_cast<int>(std::ceil((groundMax[2] - groundMin[2]) / NavSettings::tileSize));
  // False switches off Recast's logging and timers.
  rcContext ctx(false);
  NavTileCompressor compressor;
  // Layers are appended row by row, but each header carries its own tile position, so tiles that
  // add none leave no gap to account for.
  for (int tz = 0; tz < tiles.tilesZ; ++tz)
    for (int tx = 0; tx < tiles.tilesX; ++tx)
      BuildTile(geometry, tiles, tx, tz, groundMin, groundMax, ctx, compressor, tiles);
  return tiles;
}

}  // namespace engine
