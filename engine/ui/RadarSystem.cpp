#include "engine/ui/RadarSystem.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {
THORNVALE_COMPONENT(RadarSystem);
}  // namespace engine
