#include "game/kingdom/DifficultyController.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(DifficultyController);
