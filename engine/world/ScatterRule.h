#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Vector3.h"

namespace engine {

// How a map strews one kind of obstacle scenery ("Tree", "Rock", "Mushroom") over a region: how many,
// from which seed, how far apart at least, and the carving shape each one gets (an upright
// cylinder, or a box turned at random about y).
class ScatterRule {
 public:
  std::string kind;
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
  int count = 0;
  std::uint32_t seed = 1;
  float spacing = 4.0f;
  bool box = false;
  float radius = 0.5f;
  float height = 4.0f;
  Vector3 size = Vector3::one();
};

}  // namespace engine
