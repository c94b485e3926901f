/*
 * Names Outline and its width to the component registry; needsUpdate is left out.
 */
#include "engine/render/Outline.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

THORNVALE_COMPONENT(Outline, width);

}  // namespace engine
