/*
 * Takes the audio source and the day cycle from the scene's GameController once, in Awake; without
 * a hub both references stay empty and the buttons do nothing.
 */
#include "game/interface/UtilButtons.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include "game/foundation/GameController.h"
#include "game/interface/SunMoon.h"

THORNVALE_COMPONENT(UtilButtons);
THORNVALE_CALLS(UtilButtons, SoundOnOff, Day_Night, ShadowsEnabled);

void UtilButtons::Awake() {
  if (const GameController* hub = GameController::OfScene()) {
    audio_ = hub->audio1;
    day_ = hub->Day;
  }
}

void UtilButtons::SoundOnOff() {
  if (audio_) audio_->SetMute(!audio_->mute);
}

void UtilButtons::Day_Night(bool on) {
  if (day_) day_->DayNightOn = on;
}
