#include "game/kingdom/BuildingController.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(BuildingController);
