#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/world/CompiledMap.h"
#include "engine/world/MapProblem.h"
#include "engine/world/MapSource.h"

namespace engine {

// The content build of one map: the scatter strewn, the navigation tiles built with Recast, and the
// map checked the way the game will load it (the same tile cache, the same carving): the objects the
// game looks up are there; every point units walk to or appear at is on walkable ground reachable
// from the castle entrance; the ground the enemies appear on is one region; land build areas are
// flat and dry, coast areas touch water; no scattered obstacle stands by a named point; "Bounds"
// covers the enemy square.
class MapBuilder {
 public:
  // The square enemies are picked on (x and z from -150 to 150).
  static constexpr float enemySquare = 150.0f;

  struct Result {
    CompiledMap map;
    nlohmann::json objects;  // {"objects": [...]}, the scatter expanded
    float walkableShare = 0.0f;
    int waterBodies = 0;
    int obstacles = 0;
    int polygons = 0;
    int tiles = 0;
    // the one line the build prints for the map
    std::string Summary() const;
  };

  // False when a check fails; every failure is added to `problems`.
  static bool Build(const MapSource& source, Result& result, std::vector<MapProblem>& problems);
};

}  // namespace engine
