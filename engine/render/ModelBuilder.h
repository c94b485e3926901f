#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Model.h"

namespace engine {

// Builds a low-poly model from its description in content/models:
//   {"parts": [{"shape": "box", "place": [0, 1.5, 0], "size": [4, 3, 4], "colour": "wall"},
//              {"shape": "cylinder", "place": [2, 4, 2], "size": [1, 2, 1], "colour": "roof", "sides": 6}]}
// Each part fills the box of `size` (x, y, z, in metres) centred on `place`, painted by its colour slot.
// Shapes: box, wedge (a roof: its ridge runs along z at the top), cylinder, cone (point up), sphere and
// capsule (upright), ring (flat, open in the middle: `inner` is the hole's share of its width, default
// 0.8), round ones with `sides` faces around (3 to 32, default 8). Faces are flat-shaded.
// Each model also gets its far version (Model::far): round parts with at most four faces around, and
// without the parts that fill under 2 % of the model's box (doors, flags, badges).
class ModelBuilder {
 public:
  // The model, or an empty one when the description has errors; each error is added to `errors` as
  // "<where>: part N: what is wrong", `where` naming the file and the model.
  static Model Build(const std::string& name, const nlohmann::json& description, const std::string& where,
                     std::vector<std::string>& errors);
};

}  // namespace engine
