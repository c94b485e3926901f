#include "engine/core/ColorGradient.h"

#include <algorithm>

namespace engine {

Color ColorGradient::Evaluate(float time) const {
  if (keys.empty()) return Color::white();
  // The nearest key at or below `time` and the nearest above it, whatever the keys' order.
  const ColorGradientKey* below = nullptr;
  const ColorGradientKey* above = nullptr;
  for (const ColorGradientKey& key : keys) {
    if (key.time <= time) {
      if (!below || key.time >= below->time) below = &key;
    } else if (!above || key.time < above->time) {
      above = &key;
    }
  }
  if (!below) return above->color;
  if (!above) return below->color;
  const float t = (time - below->time) / (above->time - below->time);
  const Color& a = below->color;
  const Color& b = above->color;
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
