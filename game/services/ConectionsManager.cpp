#include "game/services/ConectionsManager.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(ConectionsManager);
