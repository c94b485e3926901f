#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/navigation/NavMeshPath.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
class dtTileCache;
struct dtTileCacheAlloc;
struct dtTileCacheMeshProcess;

namespace engine {

class NavTileCompressor;
class NavTileData;

// The walkable ground of a loaded map: the tile cache holding the stored layers, the mesh built from
// them, carving obstacles and the queries game code asks. Plain state: no scene, no components; the
// map component owns one and hands it to NavMesh and the crowd.
class NavWorld {
 public:
  // A walkable region: the polygons joined to each other, their area on the ground (x, z), and a
  // point inside (the centre of its largest polygon).
  struct Region {
    int id = 0;
    float area = 0.0f;
    Vector3 point;
  };

  NavWorld();
  ~NavWorld();
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  // Builds every tile from the stored layers; false with the reason in `error` when they do not fit.
  bool Load(const NavTileData& tiles, std::string& error);
  bool loaded() const { return mesh_ != nullptr; }

  // Carving obstacles, by handle (never 0). They reach the mesh with the next update.
  int AddBox(const Vector3& centre, const Vector3& halfExtents, float yRadians);
  int AddCylinder(const Vector3& base, float radius, float height);
  void RemoveObstacle(int handle);
  // Carries queued obstacle changes into the tiles, rebuilding at most `maxTileBuilds` tiles
  // (a frame's share); Settle does it all. True when nothing is left waiting.
  bool UpdateObstacles(int maxTileBuilds = 32);
  void Settle();
  // Changes with every rebuilt tile: paths and regions computed before are out of date.
  std::uint64_t revision() const { return revision_; }

  // The walkable point nearest to `point` whose 3D distance is at most `maxDistance`.
  bool SamplePosition(const Vector3& point, float maxDistance, int areaMask, Vector3& nearest) const;
  // The polygon under or near `point` within the given half extents (0 when none), and its point.
  std::uint32_t NearestPolygon(const Vector3& point, const Vector3& halfExtents, int areaMask,
                               Vector3& nearest) const;
  bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) const;
  // A walkable point drawn from the game's random source within `radius` of the ground nearest to
  // `centre` (polygons reachable from there); false when there is no ground near the centre.
  bool RandomPointInCircle(const Vector3& centre, float radius, Vector3& point) const;
  // Length of the straight path along a polygon corridor from `start` to `end`.
  float StraightPathLength(const Vector3& start, const Vector3& end, const std::uint32_t* corridor,
                           int count) const;

  // Which walkable region a polygon lies in (-1 for none); two points can only reach each other in one.
  int RegionOf(std::uint32_t polygon) const;
  // Every region, with its area inside [minX, maxX] x [minZ, maxZ] counted by polygon centres.
  std::vector<Region> Regions(float minX, float minZ, float maxX, float maxZ) const;

  int polygonCount() const;
  int tileCount() const;
  dtNavMesh* mesh() const { return mesh_; }
  const dtQueryFilter& Filter(int areaMask) const;

 private:
  struct Obstacle;
  void LabelRegions() const;
  bool Submit(Obstacle& obstacle);

  std::unique_ptr<dtTileCacheAlloc> alloc_;
  std::unique_ptr<NavTileCompressor> compressor_;
  std::unique_ptr<dtTileCacheMeshProcess> process_;
  dtTileCache* cache_ = nullptr;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  float origin_[3] = {0, 0, 0};
  int tilesX_ = 0;
  int tilesZ_ = 0;
  std::uint64_t revision_ = 0;
  bool busy_ = false;

  struct Obstacle {
    int handle = 0;
    bool box = true;
    float a[3] = {0, 0, 0};  // box centre, or cylinder base
    float b[3] = {0, 0, 0};  // box half extents, or (radius, height, 0)
    float yRadians = 0.0f;
    std::uint32_t ref = 0;  // in the tile cache, once submitted
    bool removeQueued = false;
  };
  int nextHandle_ = 1;
  std::unordered_map<int, Obstacle> obstacles_;
  std::vector<int> toAdd_;
  std::vector<std::uint32_t> toRemove_;

  mutable std::uint64_t labelledRevision_ = ~0ull;
  mutable std::vector<std::vector<int>> labels_;  // region per polygon, by tile index
  mutable int regionCount_ = 0;
};

}  // namespace engine
