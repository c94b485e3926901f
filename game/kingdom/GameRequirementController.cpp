#include "game/kingdom/GameRequirementController.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(GameRequirementController);
