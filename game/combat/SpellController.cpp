#include "game/combat/SpellController.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(SpellController);
