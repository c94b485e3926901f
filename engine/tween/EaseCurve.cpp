/*
 * Blends linearly between the two keys around a time; the search relies on ascending key times.
 */
#include "engine/tween/EaseCurve.h"

namespace engine {

float EaseCurve::Evaluate(float t) const {
  if (keys.empty()) return t;
  if (t <= keys.front().x) return keys.front().y;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Vector2& a = keys[i - 1];
    const Vector2& b = keys[i];
    // Keys (0, 0) and (0.5, 1) give 0.5 at time 0.25.
    if (t <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (t - a.x) / (b.x - a.x) : b.y;
  }
  return keys.back().y;
}

}  // namespace engine
