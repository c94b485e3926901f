#include "game/interface/ResourcesGatheringUIManager.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(ResourcesGatheringUIManager);
