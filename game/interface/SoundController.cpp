#include "game/interface/SoundController.h"

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(SoundController);

void SoundController::DJPause() { musicPlaying = false; }
void SoundController::DJStart() { musicPlaying = true; }
