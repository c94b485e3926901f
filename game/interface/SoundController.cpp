/*
 * Plays the music tracks through one source and moves the mixer between its mixes. Awake must come
 * first, since it takes the mixer that the volume methods use without a check. Start launches a
 * coroutine that waits, puts on track 1 and hands over to an endless loop, which looks at
 * intervals whether the source has fallen silent and needs another track. Pausing keeps that loop
 * away.
 */
#include "game/interface/SoundController.h"

#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/foundation/DelayController.h"
#include "game/foundation/GameController.h"

THORNVALE_COMPONENT(SoundController, NormalSound, NoSFX, NoMusic, Menus, dj, theSource, musicColection, ambientRecord,
                    cameraRig);

namespace {
constexpr float kTransitionSeconds = 2.0f;
constexpr float kOverviewHeight = 50.0f;
}  // namespace

void SoundController::Awake() {
  mixer_ = &engine::AudioSystem::Current();
  if (!dj.empty()) mixer_->LoadMixer((std::filesystem::path(engine::AudioSystem::ClipFolder()) / dj).string());
  // A rig set in the scene wins over the hub's camera container. With neither, AmbientMusicLoops
  // treats the camera as low.
  if (!cameraRig)
    if (GameController* hub = GameController::OfScene()) cameraRig = hub->CameraContainer;
}

void SoundController::Start() { StartCoroutine("StartMusic", StartMusic()); }

engine::Routine SoundController::StartMusic() {
  co_await DelayController::WaitFiveSeconds;
  co_await DelayController::WaitFourSeconds;
  // Needs at least two tracks; with fewer, an error is logged and the ambient loop still starts.
  ChangeMusicTrack(1);
  StartCoroutine("AmbientMusicLoops", AmbientMusicLoops());
}

// Any channel other than 1 or 2 gives null, which makes SetParameter do nothing.
const char* SoundController::ParameterOf(int channel) {
  if (channel == 1) return "MusicVol";
  if (channel == 2) return "SFXVol";
  return nullptr;
}

void SoundController::SetParameter(int channel, float db) {
  if (const char* parameter = ParameterOf(channel)) mixer_->SetFloat(parameter, db);
}

void SoundController::DJPlayLow(int channel) { SetParameter(channel, 2.0f); }
void SoundController::DJPlayHigh(int channel) { SetParameter(channel, 6.0f); }
void SoundController::DJSilenceChannel(int channel) { SetParameter(channel, -10.0f); }

void SoundController::SetChannelVolume(float volume, int channel) {
  // Any positive volume restores the normal mix, whatever the channel.
  if (volume > 0.0f) mixer_->TransitionTo(NormalSound, kTransitionSeconds);
  else if (channel == 1) mixer_->TransitionTo(NoMusic, kTransitionSeconds);
  else if (channel == 2) mixer_->TransitionTo(NoSFX, kTransitionSeconds);
}

void SoundController::FadeVolume(bool fade, int channel) {
  // The -80 is never sent to the mixer: being no more than zero, it merely selects the mix without
  // that channel.
  if (fade) SetChannelVolume(-80.0f, channel);
  else mixer_->TransitionTo(NormalSound, kTransitionSeconds);
}

void SoundController::ChangeMusicTrack(int track) {
  if (track < 0 || track >= static_cast<int>(musicColection.size())) {
    engine::Log::Error("SoundController: there is no music track {} (the list holds {}); the music goes on",
                       track, musicColection.size());
    return;
  }
  if (!theSource) return;
  theSource->clip = musicColection[track];
  theSource->Play();
  musicPlaying = true;
}

void SoundController::DJStop() {
  if (theSource) theSource->Stop();
  musicPlaying = false;
}

// The source stays paused, so AmbientMusicLoops starts no other track over it before DJStart
// resumes it.
void SoundController::DJPause() {
  if (theSource) theSource->Pause();
  musicPlaying = false;
}

void SoundController::DJStart() {
  if (theSource) {
    // A paused track goes on where it was; anything else starts the source's clip again.
    if (theSource->isPaused()) theSource->UnPause();
    else theSource->Play();
  }
  musicPlaying = true;
}

engine::Routine SoundController::AmbientMusicLoops() {
  while (true) {
    // Ends the loop for good; nothing here starts it again.
    if (!theSource) co_return;
    // A paused source (the player's mute) is left alone, as one that plays.
    if (!theSource->isPlaying() && !theSource->isPaused() && musicColection.size() >= 3) {
      const bool high = cameraRig && cameraRig->transform()->position().y > kOverviewHeight;
      // Track 0 is kept for the high camera; a low one gets the track after ambientRecord.
      const int track = high ? 0 : ambientRecord + 1;
      if (track < static_cast<int>(musicColection.size())) {
        theSource->clip = musicColection[track];
        theSource->Play();
        musicPlaying = true;
      }
      ++ambientRecord;
      // With five tracks, ambientRecord runs 1, 2, 3 and returns to 1, so a low camera hears
      // tracks 2, 3 and 4 in turn. It advances under a high camera too.
      if (ambientRecord == static_cast<int>(musicColection.size()) - 1) ambientRecord = 1;
    }
    // A track that ends between two checks is followed by silence until the next check.
    co_await DelayController::WaitFortySeconds;
  }
}
