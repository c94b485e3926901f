#pragma once

#include "engine/core/Component.h"

namespace engine {

// The root of a UI layout.
class Canvas : public Component {};

}  // namespace engine
