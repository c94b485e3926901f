#pragma once

#include "engine/core/Component.h"

namespace engine {

// The behaviour-tree runtime's manager: the game ticks the units' trees through it.
class BehaviourTreeManager : public Component {};

}  // namespace engine
