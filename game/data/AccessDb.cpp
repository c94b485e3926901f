#include "game/data/AccessDb.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(AccessDb);
