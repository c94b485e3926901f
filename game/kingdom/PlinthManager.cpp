#include "game/kingdom/PlinthManager.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(PlinthManager);
