#pragma once

#include "engine/core/Component.h"

namespace engine {

// A light in the scene (the sun, the moon). Its drawing comes with the renderer.
class Light : public Component {
 public:
  float intensity = 1.0f;
  int shadowResolution = 2048;
};

}  // namespace engine
