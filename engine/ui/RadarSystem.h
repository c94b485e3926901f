#pragma once

#include "engine/core/Component.h"

namespace engine {

// The minimap marker and radar system: markers follow units and buildings on the minimap.
class RadarSystem : public Component {};

}  // namespace engine
