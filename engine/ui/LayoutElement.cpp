/*
 * Names LayoutElement and its two size fields to the component registry.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

THORNVALE_COMPONENT(LayoutElement, preferredWidth, preferredHeight);

}  // namespace engine
