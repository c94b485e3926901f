#include "game/combat/MountController.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(MountController);
