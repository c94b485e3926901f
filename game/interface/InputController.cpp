#include "game/interface/InputController.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(InputController, menusActive);
