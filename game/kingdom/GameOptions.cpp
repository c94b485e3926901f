#include "game/kingdom/GameOptions.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(GameOptions);
