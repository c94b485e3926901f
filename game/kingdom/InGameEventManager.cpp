#include "game/kingdom/InGameEventManager.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(InGameEventManager);
