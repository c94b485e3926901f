#pragma once

#include <vector>

#include <boost/describe.hpp>

#include "engine/core/Vector2.h"

namespace engine {

// A keyframed easing curve, as scene data draws one: keys of (time, value) with time from 0 to 1,
// straight between keys, flat before the first and after the last. Evaluate(0) is the start of a
// move and Evaluate(1) its end; values outside 0..1 overshoot. Without keys it is the straight line.
struct EaseCurve {
  std::vector<Vector2> keys;

  float Evaluate(float t) const;
};
BOOST_DESCRIBE_STRUCT(EaseCurve, (), (keys))

}  // namespace engine
