#pragma once

#include <vector>

#include <boost/describe.hpp>

#include "engine/core/Color.h"

namespace engine {

// One key of a colour gradient: the colour at `time` (0 to 1).
struct ColorGradientKey {
  float time = 0.0f;
  Color color = Color::white();
};
BOOST_DESCRIBE_STRUCT(ColorGradientKey, (), (time, color))

// Colours along 0 to 1, blended linearly between the keys. Before the first key the first key's colour,
// after the last the last's; no keys: white. Scene data writes it {"keys": [{"time": t, "color": c}, ...]}
// with the keys in any order.
struct ColorGradient {
  std::vector<ColorGradientKey> keys;

  Color Evaluate(float time) const;
};
BOOST_DESCRIBE_STRUCT(ColorGradient, (), (keys))

}  // namespace engine
