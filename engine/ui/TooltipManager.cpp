#include "engine/ui/TooltipManager.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {
THORNVALE_COMPONENT(TooltipManager);
}  // namespace engine
