#include "game/interface/UIController.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(UIController);
