#include "game/kingdom/PlinthFirstPersonPlacement.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(PlinthFirstPersonPlacement);
