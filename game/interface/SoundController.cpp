#include "game/interface/SoundController.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(SoundController);
