#include "game/kingdom/KingdomController.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(KingdomController);
