#include "game/services/AdsManager.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(AdsManager);
