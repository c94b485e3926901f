/*
 * Holds a map's walkable mesh in Detour and answers queries on it. Load fills a tile cache with
 * the stored layers and builds the mesh tiles from them. Obstacles are only recorded and queued
 * when added or removed; UpdateObstacles later hands them to the cache, which rebuilds the tiles
 * they touch. Every such pass raises revision_, which tells the region labels to recompute before
 * their next use. Path, sample and random queries first snap their points to the nearest polygon.
 */
#include "engine/navigation/NavWorld.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavSettings.h"
#include "engine/navigation/NavTileCompressor.h"
#include "engine/navigation/NavTileData.h"

// Polygon references leave this class as std::uint32_t, and StraightPathLength hands a caller's
// array of them straight to Detour, so a build with 64-bit references must not compile.
static_assert(std::is_same_v<dtPolyRef, std::uint32_t>, "polygon references are 32 bits here");
static_assert(std::is_same_v<dtObstacleRef, std::uint32_t>, "obstacle references are 32 bits here");

namespace engine {

namespace {

constexpr int kQueryNodes = 16384;
constexpr int kMaxPathPolygons = 2048;

// Scratch memory for one tile build, reused: a block that grows by spilling into the heap.
class LinearAlloc : public dtTileCacheAlloc {
 public:
  LinearAlloc() : block_(512 * 1024) {}
  ~LinearAlloc() override { reset(); }
  // Rewinds the block and releases the spilled pieces. The tile cache calls it as each tile build
  // starts, so memory from the previous build is no longer valid.
  void reset() override {
    top_ = 0;
    for (void* p : spilled_) std::free(p);
    spilled_.clear();
  }
  void* alloc(const size_t size) override {
    // Rounds up to a multiple of 16, so each piece starts at an aligned offset: 20 becomes 32, and
    // 16 stays 16.
    const std::size_t aligned = (size + 15) & ~std::size_t{15};
    if (top_ + aligned <= block_.size()) {
      void* p = block_.data() + top_;
      top_ += aligned;
      return p;
    }
    void* p = std::malloc(size);
    spilled_.push_back(p);
    return p;
  }
  // Single pieces are not returned; reset reclaims them all together.
  void free(void*) override {}

 private:
  std::vector<unsigned char> block_;
  std::size_t top_ = 0;
  std::vector<void*> spilled_;
};

// Every built polygon is walkable ground: area 0, flag 1.
class WalkableProcess : public dtTileCacheMeshProcess {
 public:
  // Translates the tile cache's area value into the mesh's own. A polygon with flags 0 never
  // passes the query filter, so it cannot be walked.
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
    for (int i = 0; i < params->polyCount; ++i) {
      if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) {
        polyAreas[i] = NavSettings::walkableArea;
        polyFlags[i] = NavSettings::walkableFlag;
      } else {
        polyFlags[i] = 0;
      }
    }
  }
};

// Detour expects random numbers below 1, so a draw of exactly 1 is pulled down.
float RandomUnit() { return std::min(Random::value(), 0.99999f); }

// Passes a vector as three floats, which relies on x, y and z lying next to each other in memory.
const float* Raw(const Vector3& v) { return &v.x; }
Vector3 FromRaw(const float* p) { return {p[0], p[1], p[2]}; }

// Shoelace area on the xz plane, ignoring height; fabs makes the winding irrelevant. A 2 by 2
// square sums to 8 and gives 4. The centre is the plain mean of the corners, which lies inside a
// convex polygon.
float PolygonArea(const dtMeshTile* tile, const dtPoly& poly, Vector3& centre) {
  float area = 0.0f;
  centre = Vector3::zero();
  for (int j = 0; j < poly.vertCount; ++j) {
    const float* a = &tile->verts[poly.verts[j] * 3];
    const float* b = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
    area += a[0] * b[2] - b[0] * a[2];
    centre += FromRaw(a);
  }
  centre /= static_cast<float>(poly.vertCount);
  return std::fabs(area) * 0.5f;
}

}  // namespace

// The tile cache keeps raw pointers to the allocator, compressor and process made here, so they
// must live as long as it does.
NavWorld::NavWorld()
    : alloc_(std::make_unique<LinearAlloc>()),
      compressor_(std::make_unique<NavTileCompressor>()),
      process_(std::make_unique<WalkableProcess>()),
      filter_(std::make_unique<dtQueryFilter>()) {
  filter_->setIncludeFlags(NavSettings::walkableFlag);
  filter_->setExcludeFlags(0);
}

// Runs before the members are destroyed, so the cache goes before its helpers. The free functions
// accept null, which covers a world that was never loaded.
NavWorld::~NavWorld() {
  dtFreeTileCache(cache_);
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

// Works on local objects and stores them in the members only at the end. Each failure frees what
// exists so far and sets error, so the world stays unloaded.
bool NavWorld::Load(const NavTileData& tiles, std::string& error) {
  if (mesh_) {
    error = "the navigation is already loaded";
    return false;
  }
  dtTileCacheParams cacheParams{};
  dtVcopy(cacheParams.orig, tiles.origin);
  cacheParams.cs = NavSettings::cellSize;
  cacheParams.ch = NavSettings::cellHeight;
  cacheParams.width = NavSettings::tileCells;
  cacheParams.height = NavSettings::tileCells;
  cacheParams.walkableHeight = NavSettings::agentHeight;
  cacheParams.walkableRadius = NavSettings::agentRadius;
  cacheParams.walkableClimb = NavSettings::agentClimb;
  cacheParams.maxSimplificationError = 1.3f;
  cacheParams.maxTiles = tiles.tilesX * tiles.tilesZ * NavSettings::maxLayersPerTile;
  cacheParams.maxObstacles = NavSettings::maxObstacles;

  dtTileCache* cache = dtAllocTileCache();
  if (!cache || dtStatusFailed(cache->init(&cacheParams, alloc_.get(), compressor_.get(), process_.get()))) {
    dtFreeTileCache(cache);
    error = "the tile cache cannot be set up";
    return false;
  }
  dtNavMeshParams meshParams{};
  dtVcopy(meshParams.orig, tiles.origin);
  meshParams.tileWidth = NavSettings::tileSize;
  meshParams.tileHeight = NavSettings::tileSize;
  // A 32-bit polygon reference holds a tile index, a polygon index and a salt, and Detour wants at
  // least 10 bits for the salt, leaving 22. A 10 by 10 grid has 400 possible tiles, rounded up to
  // 512: 9 bits for tiles and 13, or 8192 polygons, for each tile.
  const int tileBits = static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(cacheParams.maxTiles))));
  meshParams.maxTiles = 1 << tileBits;
  meshParams.maxPolys = 1 << (22 - tileBits);
  dtNavMesh* mesh = dtAllocNavMesh();
  if (!mesh || dtStatusFailed(mesh->init(&meshParams))) {
    dtFreeTileCache(cache);
    dtFreeNavMesh(mesh);
    error = "the navigation mesh cannot be set up";
    return false;
  }
  for (std::size_t i = 0; i < tiles.layers.size(); ++i) {
    const auto& layer = tiles.layers[i];
    // The cache takes over this copy and frees it with dtFree, so it must come from dtAlloc. If
    // addTile fails, the copy is still ours to free.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(layer.size()), DT_ALLOC_PERM));
    std::memcpy(data, layer.data(), layer.size());
    if (dtStatusFailed(
            cache->addTile(data, static_cast<int>(layer.size()), DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
      dtFree(data);
      dtFreeTileCache(cache);
      dtFreeNavMesh(mesh);
      error = "tile layer " + std::to_string(i) + " is damaged";
      return false;
    }
  }
  for (int tz = 0; tz < tiles.tilesZ; ++tz) {
    for (int tx = 0; tx < tiles.tilesX; ++tx) {
      const dtStatus status = cache->buildNavMeshTilesAt(tx, tz, mesh);
      // A failure flagged DT_INVALID_PARAM does not stop the load; any other does.
      if (dtStatusFailed(status) && !(status & DT_INVALID_PARAM)) {
        dtFreeTileCache(cache);
        dtFreeNavMesh(mesh);
        error = "tile " + std::to_string(tx) + "," + std::to_string(tz) + " cannot be built";
        return false;
      }
    }
  }
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  if (!query || dtStatusFailed(query->init(mesh, kQueryNodes))) {
    dtFreeNavMeshQuery(query);
    dtFreeTileCache(cache);
    dtFreeNavMesh(mesh);
    error = "the navigation query cannot be set up";
    return false;
  }
  cache_ = cache;
  mesh_ = mesh;
  query_ = query;
  dtVcopy(origin_, tiles.origin);
  tilesX_ = tiles.tilesX;
  tilesZ_ = tiles.tilesZ;
  ++revision_;
  return true;
}

// Only records the box and queues its handle; the ground changes when UpdateObstacles runs. The
// handle is valid at once, even for removal before then.
int NavWorld::AddBox(const Vector3& centre, const Vector3& halfExtents, float yRadians) {
  Obstacle obstacle;
  obstacle.handle = nextHandle_++;
  obstacle.box = true;
  // Agents keep their radius from the box, and the box reaches down into the ground below it.
  const float r = NavSettings::agentRadius;
  // Lowering the centre and raising the half height by 0.5 each leaves the top in place and moves
  // the bottom 1 m down. A 1 m cube centred at y 0.5 becomes centre 0 and half height 1, from -1
  // to 1, with 0.9 to each side.
  obstacle.a[0] = centre.x;
  obstacle.a[1] = centre.y - 0.5f;
  obstacle.a[2] = centre.z;
  obstacle.b[0] = std::fabs(halfExtents.x) + r;
  obstacle.b[1] = std::fabs(halfExtents.y) + 0.5f;
  obstacle.b[2] = std::fabs(halfExtents.z) + r;
  obstacle.yRadians = yRadians;
  const int handle = obstacle.handle;
  obstacles_.emplace(handle, obstacle);
  toAdd_.push_back(handle);
  return handle;
}

int NavWorld::AddCylinder(const Vector3& base, float radius, float height) {
  Obstacle obstacle;
  obstacle.handle = nextHandle_++;
  obstacle.box = false;
  obstacle.a[0] = base.x;
  // The base drops 1 m and the height grows by 1 m, so the top stays: base 0 and height 2 become
  // -1 and 3.
  obstacle.a[1] = base.y - 1.0f;
  obstacle.a[2] = base.z;
  obstacle.b[0] = std::fabs(radius) + NavSettings::agentRadius;
  obstacle.b[1] = std::fabs(height) + 1.0f;
  const int handle = obstacle.handle;
  obstacles_.emplace(handle, obstacle);
  toAdd_.push_back(handle);
  return handle;
}

// An obstacle the cache already knows needs a removal request; one still waiting is just taken out
// of the queue. Unknown handles are ignored.
void NavWorld::RemoveObstacle(int handle) {
  auto it = obstacles_.find(handle);
  if (it == obstacles_.end()) return;
  if (it->second.ref) {
    toRemove_.push_back(it->second.ref);
  } else {
    toAdd_.erase(std::remove(toAdd_.begin(), toAdd_.end(), handle), toAdd_.end());
  }
  obstacles_.erase(it);
}

// False means the cache's request queue is full and the obstacle must be tried again after an
// update. True means it is dealt with, even when refused for another reason; that is logged and
// not retried, or it would block the queue behind it.
bool NavWorld::Submit(Obstacle& obstacle) {
  dtObstacleRef ref = 0;
  const dtStatus status = obstacle.box
                              ? cache_->addBoxObstacle(obstacle.a, obstacle.b, obstacle.yRadians, &ref)
                              : cache_->addObstacle(obstacle.a, obstacle.b[0], obstacle.b[1], &ref);
  // Tested before the general failure, because a full queue is reported as a failure too.
  if (status & DT_BUFFER_TOO_SMALL) return false;
  if (dtStatusFailed(status)) {
    Log::Error("navigation: an obstacle at ({:.1f}, {:.1f}) cannot be added (more than {} obstacles?)",
               obstacle.a[0], obstacle.a[2], NavSettings::maxObstacles);
    obstacle.ref = 0;
    return true;
  }
  obstacle.ref = ref;
  return true;
}

// Feeds queued changes to the cache and rebuilds tiles, with at least one pass and at most
// maxTileBuilds when that is larger. True means the mesh is up to date, false that work remains
// for a later call.
bool NavWorld::UpdateObstacles(int maxTileBuilds) {
  if (!cache_) return true;
  // busy_ remembers that the cache still had tiles to rebuild when the last call ended, even if
  // both queues are empty.
  if (toAdd_.empty() && toRemove_.empty() && !busy_) return true;
  // Obstacles go in tile by tile, so that a batch of requests touches few tiles and each tile is
  // rebuilt about once however many obstacles stand on it.
  const auto tileOf = [&](int handle) {
    const Obstacle& o = obstacles_.at(handle);
    // Numbers tiles row by row. With the origin at 0 and 5 tiles in x, an obstacle at x 25, z 40
    // is in tile (1, 2), number 2 * 5 + 1 = 11.
    const int tx = static_cast<int>((o.a[0] - origin_[0]) / NavSettings::tileSize);
    const int tz = static_cast<int>((o.a[2] - origin_[2]) / NavSettings::tileSize);
    return tz * tilesX_ + tx;
  };
  std::stable_sort(toAdd_.begin(), toAdd_.end(), [&](int a, int b) { return tileOf(a) < tileOf(b); });
  for (int builds = 0;;) {
    std::size_t removed = 0;
    // Stops at the first request that finds the queue full; the rest stay for the next pass.
    while (removed < toRemove_.size() && !(cache_->removeObstacle(toRemove_[removed]) & DT_BUFFER_TOO_SMALL))
      ++removed;
    toRemove_.erase(toRemove_.begin(), toRemove_.begin() + static_cast<std::ptrdiff_t>(removed));
    // Additions wait until every removal has been handed over.
    std::size_t added = 0;
    while (toRemove_.empty() && added < toAdd_.size() && Submit(obstacles_.at(toAdd_[added]))) ++added;
    toAdd_.erase(toAdd_.begin(), toAdd_.begin() + static_cast<std::ptrdiff_t>(added));
    bool upToDate = false;
    // One call rebuilds at most one tile, which is why counting passes limits the work done in a
    // frame.
    cache_->update(0.0f, mesh_, &upToDate);
    ++revision_;
    busy_ = !upToDate;
    if (upToDate && toAdd_.empty() && toRemove_.empty()) return true;
    if (++builds >= maxTileBuilds) return false;
  }
}

// Repeats with a practically unlimited budget until nothing is pending, so it blocks for as long
// as the rebuilds take.
void NavWorld::Settle() {
  while (!UpdateObstacles(1 << 30)) {
  }
}

// Returns 0 when no polygon of the allowed areas is within the search box, and then leaves nearest
// untouched.
std::uint32_t NavWorld::NearestPolygon(const Vector3& point, const Vector3& halfExtents, int areaMask,
                                       Vector3& nearest) const {
  if (!query_) return 0;
  dtPolyRef ref = 0;
  float found[3];
  if (dtStatusFailed(query_->findNearestPoly(Raw(point), Raw(halfExtents), &Filter(areaMask), &ref, found)))
    return 0;
  if (ref) nearest = FromRaw(found);
  return ref;
}

bool NavWorld::SamplePosition(const Vector3& point, float maxDistance, int areaMask, Vector3& nearest) const {
  // Written as a negation so that NaN is refused along with negative distances.
  if (!(maxDistance >= 0.0f)) return false;
  Vector3 found;
  if (!NearestPolygon(point, {maxDistance, maxDistance, maxDistance}, areaMask, found)) return false;
  // The search covers a box, so its corners must be cut off: with a limit of 1, a point 0.8 away
  // in both x and z is 1.13 away.
  if (Vector3::Distance(found, point) > maxDistance) return false;
  nearest = found;
  return true;
}

// Snaps both ends to the mesh, finds the polygons between them, then pulls a straight line through
// those to get the corners.
bool NavWorld::CalculatePath(const Vector3& source, const Vector3& target, int areaMask,
                             NavMeshPath& path) const {
  path.corners.clear();
  path.status = NavMeshPathStatus::PathInvalid;
  Vector3 start;
  Vector3 end;
  // The start is searched for 1 m to each side and the target 2 m, so a target slightly off the
  // ground can still be used.
  const dtPolyRef startRef = NearestPolygon(source, {1.0f, 2.0f, 1.0f}, areaMask, start);
  const dtPolyRef endRef = NearestPolygon(target, {2.0f, 2.0f, 2.0f}, areaMask, end);
  if (!startRef || !endRef) return false;
  std::vector<dtPolyRef> polys(kMaxPathPolygons);
  int count = 0;
  if (dtStatusFailed(query_->findPath(startRef, endRef, Raw(start), Raw(end), &Filter(areaMask), polys.data(),
                                      &count, kMaxPathPolygons)) ||
      count == 0)
    return false;
  // When the target cannot be reached, findPath returns the way to the polygon it found closest to
  // it, so the last polygon differs from the target's.
  const bool partial = polys[count - 1] != endRef;
  if (partial) {
    float closest[3];
    // Moves the end onto the last polygon reached, so the corners stop there.
    query_->closestPointOnPoly(polys[count - 1], Raw(end), closest, nullptr);
    end = FromRaw(closest);
  }
  std::vector<float> straight(kMaxPathPolygons * 3);
  int corners = 0;
  query_->findStraightPath(Raw(start), Raw(end), polys.data(), count, straight.data(), nullptr, nullptr,
                           &corners, kMaxPathPolygons);
  for (int i = 0; i < corners; ++i) path.corners.push_back(FromRaw(&straight[i * 3]));
  // A plan that stops more than a metre short of the target does not reach it.
  if (Vector3::Distance(end, target) > 1.0f && partial) {
    path.status = NavMeshPathStatus::PathInvalid;
    return false;
  }
  // A complete path keeps its status even if the target itself is over a metre off the mesh,
  // because the distance test above applies to partial paths only.
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

// Finds ground near the centre, then draws points around it until one falls inside the circle,
// measured in x and z only.
bool NavWorld::RandomPointInCircle(const Vector3& centre, float radius, Vector3& point) const {
  Vector3 start;
  // Looks at least 1 m around, so a tiny radius can still find ground to start from.
  const float reach = std::max(radius, 1.0f);
  const dtPolyRef startRef = NearestPolygon(centre, {reach, 4.0f, reach}, 1, start);
  if (!startRef) return false;
  // A drawn polygon may stick out of the circle; a few draws find one that lands inside.
  for (int attempt = 0; attempt < 16; ++attempt) {
    dtPolyRef ref = 0;
    float found[3];
    if (dtStatusFailed(query_->findRandomPointAroundCircle(startRef, Raw(start), radius, filter_.get(),
                                                           RandomUnit, &ref, found)))
      break;
    const float dx = found[0] - centre.x;
    const float dz = found[2] - centre.z;
    if (dx * dx + dz * dz <= radius * radius) {
      point = FromRaw(found);
      return true;
    }
  }
  // After 16 misses or a failed draw, the ground point nearest the centre is the answer, so the
  // result is true whenever such a point exists.
  point = start;
  return true;
}

// Adds up the corners of the straight path through a given corridor of polygons, which must run
// from the polygon of start towards end. No mesh or an empty corridor gives 0.
float NavWorld::StraightPathLength(const Vector3& start, const Vector3& end, const std::uint32_t* corridor,
                                   int count) const {
  if (!query_ || count <= 0) return 0.0f;
  std::vector<float> straight(kMaxPathPolygons * 3);
  int corners = 0;
  query_->findStraightPath(Raw(start), Raw(end), corridor, count, straight.data(), nullptr, nullptr, &corners,
                           kMaxPathPolygons);
  float length = 0.0f;
  Vector3 previous = start;
  for (int i = 0; i < corners; ++i) {
    const Vector3 corner = FromRaw(&straight[i * 3]);
    length += Vector3::Distance(previous, corner);
    previous = corner;
  }
  return length;
}

const dtQueryFilter& NavWorld::Filter(int areaMask) const {
  // With no include flags, this filter lets no polygon through. It stands in for masks without bit
  // 0, while AllAreas (-1) has every bit set and gets the normal filter.
  static const dtQueryFilter nothing = [] {
    dtQueryFilter f;
    f.setIncludeFlags(0);
    return f;
  }();
  return (areaMask & (1 << NavSettings::walkableArea)) ? *filter_ : nothing;
}

// Flood fills the mesh so that polygons joined by links share a number, stored by tile index and
// polygon index. Callers must have checked that the mesh exists.
void NavWorld::LabelRegions() const {
  // The labels are reused until a load or an obstacle pass raises revision_.
  if (labelledRevision_ == revision_) return;
  labelledRevision_ = revision_;
  const dtNavMesh& mesh = *mesh_;
  labels_.assign(mesh.getMaxTiles(), {});
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    // -1 means not visited yet; empty tile slots keep an empty list.
    if (tile && tile->header) labels_[i].assign(tile->header->polyCount, -1);
  }
  regionCount_ = 0;
  std::vector<dtPolyRef> stack;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      if (labels_[i][p] >= 0) continue;
      const int region = regionCount_++;
      labels_[i][p] = region;
      stack.assign(1, mesh.getPolyRefBase(tile) | static_cast<dtPolyRef>(p));
      while (!stack.empty()) {
        const dtPolyRef ref = stack.back();
        stack.pop_back();
        const dtMeshTile* t = nullptr;
        const dtPoly* poly = nullptr;
        if (dtStatusFailed(mesh.getTileAndPolyByRef(ref, &t, &poly))) continue;
        // A polygon's links form a list that also leads into neighbouring tiles, so a region can
        // spread across the map.
        for (unsigned int k = poly->firstLink; k != DT_NULL_LINK; k = t->links[k].next) {
          const dtPolyRef next = t->links[k].ref;
          unsigned int salt = 0, it = 0, ip = 0;
          mesh.decodePolyId(next, salt, it, ip);
          if (it >= labels_.size() || ip >= labels_[it].size() || labels_[it][ip] >= 0) continue;
          // Labelled when pushed, not when popped, so no polygon enters the stack twice.
          labels_[it][ip] = region;
          stack.push_back(next);
        }
      }
    }
  }
}

// Gives -1 for a reference that is no longer valid, as happens once its tile is rebuilt. Region
// numbers may change with any rebuild, so they should not be kept across updates.
int NavWorld::RegionOf(std::uint32_t polygon) const {
  if (!mesh_ || !polygon || !mesh_->isValidPolyRef(polygon)) return -1;
  LabelRegions();
  unsigned int salt = 0, it = 0, ip = 0;
  mesh_->decodePolyId(polygon, salt, it, ip);
  if (it >= labels_.size() || ip >= labels_[it].size()) return -1;
  return labels_[it][ip];
}

// Sums each region's ground inside the rectangle. The result has an entry for every region of the
// mesh, even those with nothing inside, so that an entry's index equals its id.
std::vector<NavWorld::Region> NavWorld::Regions(float minX, float minZ, float maxX, float maxZ) const {
  std::vector<Region> regions;
  if (!mesh_) return regions;
  LabelRegions();
  regions.resize(regionCount_);
  // Starts below zero, so the first polygon counted always sets the region's point.
  std::vector<float> largest(regionCount_, -1.0f);
  for (int i = 0; i < regionCount_; ++i) regions[i].id = i;
  const dtNavMesh& mesh = *mesh_;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      if (poly.getType() != DT_POLYTYPE_GROUND) continue;
      Vector3 centre;
      const float area = PolygonArea(tile, poly, centre);
      // A polygon counts whole or not at all, depending on its centre.
      if (centre.x < minX || centre.x > maxX || centre.z < minZ || centre.z > maxZ) continue;
      Region& region = regions[labels_[i][p]];
      region.area += area;
      // The centre of the largest polygon becomes the region's sample point.
      if (area > largest[region.id]) {
        largest[region.id] = area;
        region.point = centre;
      }
    }
  }
  return regions;
}

int NavWorld::polygonCount() const {
  if (!mesh_) return 0;
  int count = 0;
  const dtNavMesh& mesh = *mesh_;
  for (int i = 0; i < mesh.getMaxTiles(); ++i)
    if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) count += tile->header->polyCount;
  return count;
}

// Counts the filled slots of the mesh; layers stacked at one grid position count separately.
int NavWorld::tileCount() const {
  if (!mesh_) return 0;
  int count = 0;
  const dtNavMesh& mesh = *mesh_;
  for (int i = 0; i < mesh.getMaxTiles(); ++i)
    if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) ++count;
  return count;
}

}  // namespace engine
