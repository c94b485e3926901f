/*
 * Names the timer and three of its fields to the component registry.
 */
#include "engine/platform/TimedRewards.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

THORNVALE_COMPONENT(TimedRewards, rewards, keepOpen, interval);

}  // namespace engine
