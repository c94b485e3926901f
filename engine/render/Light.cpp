/*
 * Hands Light's six fields by name to the component registry's macro.
 */
#include "engine/render/Light.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {
THORNVALE_COMPONENT(Light, type, range, color, intensity, shadows, shadowResolution);
}  // namespace engine
