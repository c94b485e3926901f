/*
 * Checks a map's source, strews its scatter and compiles both into navigation tiles and an object
 * list. The source objects are flattened to world places, from which the named points and build
 * areas are gathered; these must be complete before the scatter, which keeps clear of them. The
 * finished object list is then flattened again so that its obstacles can be carved into the
 * navigation, and the reachability checks run on the settled result. Findings are appended to the
 * caller's list instead of thrown, so one run can report many.
 */
#include "engine/world/MapBuilder.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <fmt/core.h>

#include "engine/core/Quaternion.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavTileBuilder.h"
#include "engine/navigation/NavWorld.h"
#include "engine/world/Terrain.h"

namespace engine {

namespace {

using nlohmann::json;

// Several problem texts below spell these limits out as plain text (0.5 m, 3 m, 30 %, 0.2 m), so a
// changed constant needs its text changed as well.
constexpr float kWalkReach = 0.5f;
constexpr float kSpawnSquareHalf = 2.0f;
constexpr float kObstacleClearance = 3.0f;
constexpr float kMinimumShare = 0.30f;
constexpr float kStrayRegionArea = 4.0f;
constexpr float kFlatTolerance = 0.2f;
constexpr int kWaterLayer = 4;

// Takes [x, y, z] or {"x", "y", "z"}. The fallback stands in for a missing key or another shape,
// but not for a missing member: a scale of {"x": 2} reads as (2, 0, 0), not (2, 1, 1).
Vector3 ReadVector(const json& node, const char* key, Vector3 fallback) {
  if (!node.contains(key)) return fallback;
  const json& v = node[key];
  if (v.is_array() && v.size() >= 3) return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  if (v.is_object()) return {v.value("x", 0.0f), v.value("y", 0.0f), v.value("z", 0.0f)};
  return fallback;
}

// Four numbers are a quaternion in the order the fields are given; other forms go through
// ReadVector as Euler angles.
Quaternion ReadRotation(const json& node) {
  if (!node.contains("rotation")) return Quaternion::identity();
  const json& v = node["rotation"];
  if (v.is_array() && v.size() == 4)
    return Quaternion{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
  return Quaternion::Euler(ReadVector(node, "rotation", Vector3::zero()));
}

// An object of the map with its place in the world.
struct Placed {
  std::string path;
  // Points into the JSON that was flattened, which must outlive this entry and stay unchanged.
  const json* node = nullptr;
  Vector3 position;
  Quaternion rotation = Quaternion::identity();
  Vector3 scale = Vector3::one();
  // Positions in the flat list rather than pointers, since the list reallocates as it grows.
  std::vector<std::size_t> children;
};

// Appends the objects depth first, so a parent stands before its descendants and children keep
// their order. World places are composed from the parent's: under an unrotated parent at (10, 0,
// 0) with scale 2, a child at (1, 0, 0) lands at (12, 0, 0). The indices of this level's objects
// go to siblings when it is given; entries that are not objects are skipped.
void Flatten(const json& list, const Placed* parent, std::vector<Placed>& out,
             std::vector<std::size_t>* siblings) {
  if (!list.is_array()) return;
  for (const json& node : list) {
    if (!node.is_object()) continue;
    Placed placed;
    placed.node = &node;
    const std::string name = node.value("name", std::string("GameObject"));
    placed.path = parent ? parent->path + "/" + name : name;
    const Vector3 local = ReadVector(node, "position", Vector3::zero());
    const Quaternion rotation = ReadRotation(node);
    const Vector3 scale = ReadVector(node, "scale", Vector3::one());
    if (parent) {
      placed.position = parent->position + parent->rotation * Vector3::Scale(parent->scale, local);
      placed.rotation = parent->rotation * rotation;
      placed.scale = Vector3::Scale(parent->scale, scale);
    } else {
      placed.position = local;
      placed.rotation = rotation;
      placed.scale = scale;
    }
    const std::size_t index = out.size();
    out.push_back(placed);
    if (siblings) siblings->push_back(index);
    if (node.contains("children")) {
      // A copy: the list grows under the recursion.
      const Placed self = out[index];
      std::vector<std::size_t> children;
      Flatten(node["children"], &self, out, &children);
      // Stored through the index, because a reference taken before the recursion could dangle by
      // now.
      out[index].children = std::move(children);
    }
  }
}

// Gives the first component of that type as a pointer into the node, or nullptr.
const json* FindComponent(const json& node, std::string_view type) {
  if (!node.contains("components") || !node["components"].is_array()) return nullptr;
  for (const json& c : node["components"])
    if (c.is_object() && c.value("type", std::string()) == type) return &c;
  return nullptr;
}

// Accepts nullptr and answers with an empty object, so callers can read fields with defaults
// without testing for the component first.
json Fields(const json* component) {
  if (component && component->contains("fields") && (*component)["fields"].is_object())
    return (*component)["fields"];
  return json::object();
}

// Appends to the caller's list by reference, so that list must outlive the checker.
class Checker {
 public:
  explicit Checker(std::vector<MapProblem>& problems) : problems_(problems) {}

  void Problem(std::string where, std::string reason) {
    problems_.push_back({std::move(where), std::move(reason)});
  }

  // Searches the list from the front, so of several objects with the same path the first in tree
  // order wins.
  const Placed* Find(const std::vector<Placed>& placed, const std::string& path) {
    for (const Placed& p : placed)
      if (p.path == path) return &p;
    return nullptr;
  }

  // Reports a missing object but still returns nullptr, so the caller has to test the result
  // before using it.
  const Placed* Require(const std::vector<Placed>& placed, const std::string& path) {
    const Placed* p = Find(placed, path);
    if (!p) Problem(path, "missing: the game looks this object up");
    return p;
  }

 private:
  std::vector<MapProblem>& problems_;
};

// The points units walk to or appear at, with where they come from.
struct WalkPoint {
  // Serves as the label in problem texts, so it may carry more than an object path, such as the
  // corner of the spawn square.
  std::string path;
  Vector3 position;
};

// What a scattered kind looks like: its model and palette in content/models.
std::pair<const char*, const char*> ScatterLook(const std::string& kind) {
  static const std::pair<const char*, std::pair<const char*, const char*>> looks[] = {
      {"Tree", {"tree", "forest"}},         {"Palm", {"palm", "forest"}},
      {"Rock", {"rock", "forest"}},         {"Cactus", {"cactus", "desert"}},
      {"Mushroom", {"mushroom", "fungus"}}, {"GiantMushroom", {"giant_mushroom", "fungus"}},
  };
  for (const auto& [name, look] : looks)
    if (kind == name) return look;
  // A kind without an entry is drawn as a forest rock instead of being reported.
  return {"rock", "forest"};
}

// Builds one scattered object whose carving shape and collider share the same numbers, so units
// walk round what they would also hit. The index is padded to three digits: kind "Tree" with index
// 7 becomes "Tree_007".
json ObstacleObject(const ScatterRule& rule, int index, float x, float y, float z, float yaw) {
  json node;
  node["name"] = fmt::format("{}_{:03}", rule.kind, index);
  node["tag"] = "Object_Obstacle";
  node["position"] = {x, y, z};
  node["rotation"] = {0.0f, yaw, 0.0f};
  json components = json::array();
  if (rule.box) {
    const json size = {rule.size.x, rule.size.y, rule.size.z};
    // Half the height up, so that the box stands on the object's position instead of being sunk
    // halfway into it.
    const json centre = {0.0f, rule.size.y * 0.5f, 0.0f};
    components.push_back(
        {{"type", "NavObstacle"}, {"fields", {{"shape", "Box"}, {"center", centre}, {"size", size}}}});
    components.push_back({{"type", "BoxCollider"}, {"fields", {{"center", centre}, {"size", size}}}});
  } else {
    const json centre = {0.0f, rule.height * 0.5f, 0.0f};
    components.push_back(
        {{"type", "NavObstacle"},
         {"fields",
          {{"shape", "Cylinder"}, {"center", centre}, {"radius", rule.radius}, {"height", rule.height}}}});
    components.push_back(
        {{"type", "CapsuleCollider"},
         {"fields", {{"center", centre}, {"radius", rule.radius}, {"height", rule.height}}}});
  }
  const auto [model, palette] = ScatterLook(rule.kind);
  components.push_back({{"type", "MeshRenderer"}, {"fields", {{"model", model}, {"palette", palette}}}});
  node["components"] = components;
  return node;
}

// The radius of a circle round the object that holds at whatever yaw it gets: a box of 3 by 4
// gives 2.5, half its diagonal.
float Footprint(const ScatterRule& rule) {
  return rule.box ? 0.5f * std::hypot(rule.size.x, rule.size.z) : rule.radius;
}

}  // namespace

std::string MapBuilder::Result::Summary() const {
  return fmt::format(
      "map {}: walkable {} % of the spawn square, {} water bodies, {} obstacles, {} polygons in {} tiles",
      map.name, static_cast<int>(std::lround(walkableShare * 100.0f)), waterBodies, obstacles, polygons,
      tiles);
}

// Returns true when this call added no problem; entries already in the list do not count. The
// checks go on after a problem, so the result is filled even when the answer is false, except when
// the navigation cannot be loaded: then the share and the counts are not set.
bool MapBuilder::Build(const MapSource& source, Result& result, std::vector<MapProblem>& problems) {
  const std::size_t before = problems.size();
  Checker check(problems);
  const Terrain terrain(source.heights, source.water);
  result.map.name = source.name;
  result.map.heights = source.heights;
  result.map.water = source.water;

  std::vector<Placed> placed;
  Flatten(source.objects, nullptr, placed, nullptr);

  // The objects the game looks up by name.
  const Placed* castle = check.Require(placed, "Castle");
  const Placed* entrance = check.Require(placed, "Castle/Entrance");
  if (castle) {
    if (!FindComponent(*castle->node, "NavObstacle"))
      check.Problem("Castle", "needs a NavObstacle so units go round it");
    if (FindComponent(*castle->node, "BuildingStats"))
      check.Problem("Castle", "must not carry BuildingStats");
    if (castle->node->value("tag", std::string()) != "Building")
      check.Problem("Castle", "must be tagged \"Building\"");
  }
  std::vector<WalkPoint> walk;
  if (entrance) walk.push_back({entrance->path, entrance->position});
  if (const Placed* spawning = check.Require(placed, "SpawningPoint")) {
    // The centre is taken by position, not by name, so the order of the children matters here.
    if (spawning->children.empty()) {
      check.Problem("SpawningPoint", "needs a first child: the centre where citizens appear");
    } else {
      const Placed& centre = placed[spawning->children.front()];
      walk.push_back({centre.path, centre.position});
      // The corners are checked as points of their own, because the centre can be walkable while a
      // corner is not: a centre at (10, 0, 20) adds x 8 and 12 with z 18 and 22.
      for (float dx : {-kSpawnSquareHalf, kSpawnSquareHalf})
        for (float dz : {-kSpawnSquareHalf, kSpawnSquareHalf})
          walk.push_back({fmt::format("{} (corner {:+.0f}, {:+.0f})", centre.path, dx, dz),
                          centre.position + Vector3(dx, 0.0f, dz)});
    }
  }
  // Checks how many direct children a group has and adds them to the walk points even when the
  // number is wrong, so their places are still checked.
  const auto children = [&](const char* path, std::size_t least, std::size_t most) {
    const Placed* parent = check.Require(placed, path);
    if (!parent) return;
    const std::size_t n = parent->children.size();
    if (n < least || n > most)
      check.Problem(path, least == most ? fmt::format("has {} points, needs {}", n, least)
                                        : fmt::format("has {} points, needs at least {}", n, least));
    for (std::size_t i : parent->children) walk.push_back({placed[i].path, placed[i].position});
  };
  children("DestinationArray", 6, 1000);
  children("BuildingExitPoints", 10, 10);
  if (check.Require(placed, "Tavern")) {
    for (int i = 1; i <= 10; ++i) {
      if (const Placed* p = check.Require(placed, fmt::format("Tavern/PartyPosition{}", i)))
        walk.push_back({p->path, p->position});
    }
    if (const Placed* p = check.Require(placed, "Tavern/PartyPositionCenter"))
      walk.push_back({p->path, p->position});
  }
  // For these two only presence matters; they are not walk points and need no walkable ground.
  check.Require(placed, "CameraStart");
  check.Require(placed, "OverviewPoint");
  std::vector<const Placed*> landAreas;
  std::vector<const Placed*> coastAreas;
  check.Require(placed, "BuildingAreas");
  for (const char* group : {"BuildingAreas/LandBuildAreas", "BuildingAreas/CoastAreas"}) {
    const Placed* parent = check.Require(placed, group);
    if (!parent) continue;
    for (std::size_t i : parent->children) {
      const Placed* area = &placed[i];
      if (area->node->value("tag", std::string()) != "PlinthArea")
        check.Problem(area->path, "a build area must be tagged \"PlinthArea\"");
      (std::string_view(group) == "BuildingAreas/LandBuildAreas" ? landAreas : coastAreas).push_back(area);
    }
  }
  if (const Placed* bounds = check.Require(placed, "Bounds")) {
    const Vector3 size = Vector3::Scale(
        ReadVector(Fields(FindComponent(*bounds->node, "BoxCollider")), "size", Vector3::zero()),
        bounds->scale);
    // The scale may be negative, hence the absolute value. Halves are compared because enemySquare
    // is half a side, as the area computed further down shows.
    const float halfX = std::fabs(size.x) * 0.5f;
    const float halfZ = std::fabs(size.z) * 0.5f;
    if (std::fabs(bounds->position.x) > 0.01f || std::fabs(bounds->position.z) > 0.01f)
      check.Problem("Bounds", "must be centred on the origin");
    if (halfX < enemySquare || halfZ < enemySquare)
      check.Problem("Bounds",
                    fmt::format("its box ({:.0f} x {:.0f} m) does not cover the enemy square (300 x 300 m)",
                                size.x, size.z));
  }
  // An area without the component or the field counts as having a radius of 5.
  const auto areaRadius = [](const Placed& area) {
    return Fields(FindComponent(*area.node, "PlinthArea")).value("Radius", 5.0f);
  };

  // Land build areas flat and dry; coast areas touching water.
  for (const Placed* area : landAreas) {
    const float r = areaRadius(*area);
    bool flat = true;
    bool dry = true;
    // Samples a 1 m grid and skips points outside the circle: with r = 5, the corner (5, 5) gives
    // 50 > 25 and is left out. The loops stop at the first bad point, so an area is reported as
    // wet or as sloping, not both.
    for (float dz = -r; dz <= r && flat && dry; dz += 1.0f) {
      for (float dx = -r; dx <= r && flat && dry; dx += 1.0f) {
        if (dx * dx + dz * dz > r * r) continue;
        const float x = area->position.x + dx;
        const float z = area->position.z + dz;
        if (terrain.WaterAt(x, z))
          dry = false;
        else if (std::fabs(terrain.HeightAt(x, z)) > kFlatTolerance)
          flat = false;
      }
    }
    if (!dry) check.Problem(area->path, "a land build area must be dry; water lies within its radius");
    if (!flat)
      check.Problem(area->path,
                    "a land build area must be flat (ground within 0.2 m of 0); it lies on a slope");
  }
  for (const Placed* area : coastAreas) {
    if (!terrain.NearWater(area->position.x, area->position.z, areaRadius(*area)))
      check.Problem(area->path, "a coast area must touch water");
  }

  // The scatter: strewn from its seed, clear of water, of every named point and of each other.
  std::vector<std::pair<Vector3, float>> keepClear;
  // Pairs of a centre and the radius around it that scatter must leave free; the scattered
  // object's own footprint is added when a candidate is tested.
  for (const WalkPoint& w : walk) keepClear.push_back({w.position, kObstacleClearance});
  for (const Placed* area : landAreas) keepClear.emplace_back(area->position, areaRadius(*area) + 1.0f);
  for (const Placed* area : coastAreas) keepClear.emplace_back(area->position, areaRadius(*area) + 1.0f);
  for (const Placed& p : placed) {
    if (p.node->value("tag", std::string()) == "Object_Obstacle") continue;
    if (const json* obstacle = FindComponent(*p.node, "NavObstacle")) {
      const json fields = Fields(obstacle);
      const Vector3 size = Vector3::Scale(ReadVector(fields, "size", Vector3::one()), p.scale);
      // Half the diagonal covers the obstacle at any yaw: a scaled size of 4 by 3 gives 2.5, plus
      // the clearance of 3 makes 5.5.
      keepClear.push_back({p.position, 0.5f * std::hypot(size.x, size.z) + kObstacleClearance});
    }
  }
  json strewn = json::array();
  std::vector<std::pair<Vector3, float>> trunks;
  for (const ScatterRule& rule : source.scatter) {
    // A generator per rule, so one rule's draws do not shift another's. The order of the rules
    // still counts, because objects already placed can turn later candidates away.
    std::mt19937 random(rule.seed);
    std::uniform_real_distribution<float> ux(rule.minX, rule.maxX);
    std::uniform_real_distribution<float> uz(rule.minZ, rule.maxZ);
    std::uniform_real_distribution<float> turn(0.0f, 360.0f);
    const float footprint = Footprint(rule);
    int made = 0;
    // The cap ends the search when the area is too crowded: a count of 10 allows 600 attempts.
    // Fewer objects than asked for is not reported as a problem.
    for (int attempt = 0; made < rule.count && attempt < rule.count * 60; ++attempt) {
      const float x = ux(random);
      const float z = uz(random);
      // Drawn before the candidate is tested, so an attempt uses the same draws whether or not it
      // is accepted. Moving or adding a draw changes the layout that a seed gives.
      const float yaw = rule.box ? turn(random) : 0.0f;
      // Measured with the footprint, so the whole object stays on the terrain and not just its
      // centre.
      if (std::fabs(x) > Terrain::halfSize - footprint || std::fabs(z) > Terrain::halfSize - footprint)
        continue;
      if (terrain.NearWater(x, z, footprint + 2.0f)) continue;
      const Vector3 at(x, 0.0f, z);
      const auto flatDistance = [&](const Vector3& p) { return std::hypot(p.x - at.x, p.z - at.z); };
      bool clear = true;
      for (const auto& [p, r] : keepClear) clear = clear && flatDistance(p) >= r + footprint;
      // Spacing runs from centre to centre, but the gap between edges stays at least 1.6 m: two
      // footprints of 0.5 need 2.6, so a spacing of 2 has no effect while a spacing of 4 does.
      for (const auto& [p, r] : trunks)
        clear = clear && flatDistance(p) >= std::max(rule.spacing, r + footprint + 1.6f);
      if (!clear) continue;
      trunks.push_back({at, footprint});
      // Counted up before use, so names start at 001, and they start again with the next rule.
      strewn.push_back(ObstacleObject(rule, ++made, x, terrain.HeightAt(x, z), z, yaw));
    }
  }

  // The compiled objects: the map's own, the ground and water the game gives colliders, the scatter.
  json water = json::array();
  for (const WaterBody& body : source.water)
    water.push_back({{"name", body.name},
                     {"tag", "Water"},
                     {"layer", kWaterLayer},
                     {"position", {0.0f, body.level, 0.0f}}});
  json objects = json::array();
  // GameMap looks up "Ground" and "Water/" plus the body's name below its own object and skips
  // what it does not find, so a name changed here would lose its collider without an error.
  objects.push_back(
      {{"name", "Map"},
       {"components", json::array({{{"type", "GameMap"}, {"fields", {{"mapName", source.name}}}}})},
       {"children",
        json::array({{{"name", "Ground"}, {"tag", "Floor"}}, {{"name", "Water"}, {"children", water}}})}});
  for (const json& node : source.objects) objects.push_back(node);
  objects.push_back({{"name", "Obstacles"}, {"children", strewn}});
  result.objects = {{"objects", objects}};

  // Navigation: built here, then loaded and carved exactly as the game will.
  result.map.navigation = NavTileBuilder::Build(terrain);
  NavWorld world;
  std::string error;
  if (!world.Load(result.map.navigation, error)) {
    check.Problem("navigation", error);
    return false;
  }
  std::vector<Placed> all;
  // Flattened from the compiled list this time, so the scatter is included. The entries point into
  // objects, which must not change from here on.
  Flatten(objects, nullptr, all, nullptr);
  int obstacles = 0;
  for (const Placed& p : all) {
    const json* component = FindComponent(*p.node, "NavObstacle");
    if (!component) continue;
    const json fields = Fields(component);
    // An obstacle that does not carve leaves the walkable ground as it is, so it has no part in
    // these checks.
    if (!fields.value("carving", true)) continue;
    const NavObstacleShape shape = fields.value("shape", std::string("Box")) == "Cylinder"
                                       ? NavObstacleShape::Cylinder
                                       : NavObstacleShape::Box;
    // The offset is scaled and turned with the object before it is added, so an off-centre shape
    // is carved where the object's rotation puts it.
    const Vector3 centre =
        p.position + p.rotation * Vector3::Scale(p.scale, ReadVector(fields, "center", Vector3::zero()));
    NavObstacle::CarveInto(world, shape, centre, p.scale, p.rotation.eulerAngles().y,
                           ReadVector(fields, "size", Vector3::one()), fields.value("radius", 0.5f),
                           fields.value("height", 2.0f));
    // Counts just the tagged scenery; the castle, for one, is carved but is not part of this
    // number.
    if (p.node->value("tag", std::string()) == "Object_Obstacle") ++obstacles;
  }
  // Has to come before the region queries, which would otherwise judge ground without the
  // obstacles carved above.
  world.Settle();

  // Every point units walk to or appear at: on the ground and reachable from the castle entrance.
  const auto regionAt = [&](const Vector3& p, Vector3& ground) {
    const std::uint32_t poly =
        world.NearestPolygon(p, {kWalkReach, kWalkReach, kWalkReach}, NavMesh::AllAreas, ground);
    return poly && Vector3::Distance(ground, p) <= kWalkReach ? world.RegionOf(poly) : -2;
  };
  // Stays -2 when the entrance is missing or off the walkable ground. Reachability is then not
  // judged, or one bad entrance would put a problem on every other point.
  int home = -2;
  if (entrance) {
    Vector3 ground;
    home = regionAt(entrance->position, ground);
  }
  for (const WalkPoint& w : walk) {
    Vector3 ground;
    const int region = regionAt(w.position, ground);
    if (region == -2)
      check.Problem(w.path, fmt::format("not within 0.5 m of walkable ground (at {:.1f}, {:.1f}, {:.1f})",
                                        w.position.x, w.position.y, w.position.z));
    else if (home != -2 && region != home)
      check.Problem(w.path, "cannot be reached from the castle entrance");
  }

  // The ground enemies appear on: one region, over 30 % of the square.
  const auto regions = world.Regions(-enemySquare, -enemySquare, enemySquare, enemySquare);
  // Four times the square of half a side is the full area: 300 by 300 m makes 90000 m², of which
  // 30 % is 27000 m².
  const float square = 4.0f * enemySquare * enemySquare;
  if (home >= 0) {
    // The region's id doubles as its index here, which relies on Regions listing them in the order
    // of their ids.
    result.walkableShare = regions[home].area / square;
    if (result.walkableShare < kMinimumShare)
      check.Problem("navigation",
                    fmt::format("walkable ground reachable from the castle covers {:.0f} % of the enemy "
                                "square, at least 30 % is needed",
                                result.walkableShare * 100.0f));
    for (const NavWorld::Region& region : regions) {
      // Scraps of up to 4 m² are let pass; larger cut-off ground is reported with a point to find
      // it by.
      if (region.id == home || region.area <= kStrayRegionArea) continue;
      check.Problem("navigation",
                    fmt::format("{:.0f} m² of walkable ground around ({:.1f}, {:.1f}) cannot be reached "
                                "from the castle entrance",
                                region.area, region.point.x, region.point.z));
    }
  }

  // No obstacle scenery by a named point.
  for (const Placed& p : all) {
    // The scatter already kept this distance when it was strewn, so what is caught here are tagged
    // objects from the map's own list. Distance is measured on the plane from the object's centre,
    // without its size.
    if (p.node->value("tag", std::string()) != "Object_Obstacle") continue;
    for (const WalkPoint& w : walk) {
      if (std::hypot(p.position.x - w.position.x, p.position.z - w.position.z) < kObstacleClearance) {
        check.Problem(p.path, fmt::format("stands within 3 m of {}", w.path));
        // One problem per obstacle is enough, even when it stands near several points.
        break;
      }
    }
  }

  result.waterBodies = static_cast<int>(source.water.size());
  result.obstacles = obstacles;
  result.polygons = world.polygonCount();
  result.tiles = world.tileCount();
  return problems.size() == before;
}

}  // namespace engine
