#include "game/citizens/BadgesController.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(BadgesController);
