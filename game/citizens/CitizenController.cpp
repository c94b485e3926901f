#include "game/citizens/CitizenController.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(CitizenController);
