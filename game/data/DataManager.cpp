#include "game/data/DataManager.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(DataManager);
