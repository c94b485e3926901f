/*
 * Registers KingdomInfo and its eight value fields with the component registry.
 */
#include "game/foundation/KingdomInfo.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(KingdomInfo, Name, NCitizens, Housing, Food, Wood, Stone, Iron, Gold);
