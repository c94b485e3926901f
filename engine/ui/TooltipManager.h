#pragma once

#include "engine/core/Component.h"

namespace engine {

// The tooltip system's manager (hide all tooltips).
class TooltipManager : public Component {};

}  // namespace engine
