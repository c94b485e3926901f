#pragma once

#include <boost/describe/enum.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// Whether a light casts shadows. Hard and Soft both draw the sun's shadow map.
enum class LightShadows { None, Hard, Soft };
BOOST_DESCRIBE_ENUM(LightShadows, None, Hard, Soft)

// Directional: shining along its object's forward direction everywhere (the sun). Point: shining
// from its object's position out to `range`, fading to nothing there (a lamp, a flash).
enum class LightType { Directional, Point };
BOOST_DESCRIBE_ENUM(LightType, Directional, Point)

// A light. The first directional one is the sun (or the moon): the day cycle turns it and changes its
// colour and intensity; the options switch its shadows. Point lights cast no shadows.
class Light : public Component {
 public:
  LightType type = LightType::Directional;
  // A point light's reach in metres.
  float range = 10.0f;
  Color color = Color::white();
  float intensity = 1.0f;
  LightShadows shadows = LightShadows::Hard;
  // Side of the shadow map in texels: 256, 512, 1024 or 2048.
  int shadowResolution = 2048;
};

}  // namespace engine
