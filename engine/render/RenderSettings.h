#pragma once

#include "engine/core/Color.h"

namespace engine {

// Settings of the whole picture rather than of one object.
class RenderSettings {
 public:
  // The light every surface gets whatever the sun does (the day cycle darkens it at night).
  static Color ambientLight();
  static void SetAmbientLight(const Color& colour);
};

}  // namespace engine
