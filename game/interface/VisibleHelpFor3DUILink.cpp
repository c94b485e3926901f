/*
 * Registers the link component with its two flags as fields.
 */
#include "game/interface/VisibleHelpFor3DUILink.h"

#include "engine/core/ComponentRegistry.h"
#include "game/kingdom/BuildingStats.h"

THORNVALE_COMPONENT(VisibleHelpFor3DUILink, showingResourceButton, IsVisible);
