/*
 * Registers LocationButtonRef and its one reference with the component registry.
 */
#include "game/foundation/LocationButtonRef.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(LocationButtonRef, GatheringButton);
