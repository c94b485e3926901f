#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/world/MapProblem.h"
#include "engine/world/ScatterRule.h"
#include "engine/world/WaterBody.h"

namespace engine {

// A map as its author writes it (content/maps/NAME.json): its name, the height grid, the water
// bodies, the scatter rules and its objects in the scene file format.
class MapSource {
 public:
  std::string name;
  std::vector<float> heights;
  std::vector<WaterBody> water;
  std::vector<ScatterRule> scatter;
  nlohmann::json objects = nlohmann::json::array();

  // Reads a map document; what does not fit (grid size, numbers, open or crossing water
  // polygons...) is added to `problems`, and false returned.
  static bool Parse(const nlohmann::json& document, MapSource& map, std::vector<MapProblem>& problems);
};

}  // namespace engine
