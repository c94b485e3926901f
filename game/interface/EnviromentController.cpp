#include "game/interface/EnviromentController.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(EnviromentController);
