#pragma once

#include <string>

namespace engine {

// A picture the interface shows (an item icon, a portrait). The store hands sprites out by address
// and the path loader by path; drawing them comes with the renderer, so a sprite is its name and the
// image file it stands for.
struct Sprite {
  std::string name;
  std::string texturePath;
};

}  // namespace engine
