#include "game/combat/ItemController.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(ItemController);
