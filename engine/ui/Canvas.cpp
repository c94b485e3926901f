#include "engine/ui/Canvas.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {
THORNVALE_COMPONENT(Canvas);
}  // namespace engine
