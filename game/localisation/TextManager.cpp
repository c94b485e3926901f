#include "game/localisation/TextManager.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(TextManager);
