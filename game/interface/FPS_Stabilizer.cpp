#include "game/interface/FPS_Stabilizer.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(FPS_Stabilizer);
