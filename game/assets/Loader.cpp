#include "game/assets/Loader.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(Loader);
