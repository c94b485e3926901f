#pragma once

#include <boost/describe/enum.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// Whether a light casts shadows. Hard and Soft both draw the sun's shadow map.
enum class LightShadows { None, Hard, Soft };
BOOST_DESCRIBE_ENUM(LightShadows, None, Hard, Soft)

// The sun (or the moon): a directional light shining along its object's forward direction. The day
// cycle turns it and changes its colour and intensity; the options switch its shadows.
class Light : public Component {
 public:
  Color color = Color::white();
  float intensity = 1.0f;
  LightShadows shadows = LightShadows::Hard;
  // Side of the shadow map in texels: 256, 512, 1024 or 2048.
  int shadowResolution = 2048;
};

}  // namespace engine
