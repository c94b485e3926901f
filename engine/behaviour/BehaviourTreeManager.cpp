#include "engine/behaviour/BehaviourTreeManager.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {
THORNVALE_COMPONENT(BehaviourTreeManager);
}  // namespace engine
