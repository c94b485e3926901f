#pragma once

#include <string>
#include <vector>

#include "engine/navigation/NavTileData.h"
#include "engine/world/WaterBody.h"

namespace engine {

// A map as the content build ships it (maps/NAME.map): the height grid, the water bodies and the
// navigation tile layers. Its objects ship beside it (maps/NAME.objects.json).
class CompiledMap {
 public:
  std::string name;
  std::vector<float> heights;
  std::vector<WaterBody> water;
  NavTileData navigation;

  // Throw std::runtime_error naming the file when it cannot be written or read, or is damaged.
  void Write(const std::string& path) const;
  static CompiledMap Read(const std::string& path);
};

}  // namespace engine
