/*
 * Ties a component to the audio system by keeping the id of the voice its last Play started and
 * steering that voice through later calls. Enabling registers the source, so that FollowListener
 * is called each frame; disabling or destroying it removes the pointer from the system's list. The
 * system is looked up anew in each call, and without one nothing plays.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

THORNVALE_COMPONENT(AudioSource, volume, loop, clip, playOnAwake, outputAudioMixerGroup, spatialBlend, minDistance,
                    maxDistance, mute);

void AudioSource::OnEnable() {
  if (AudioSystem* audio = AudioSystem::CurrentOrNull()) {
    audio->Register(this);
    registered_ = true;
  }
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (registered_)
    if (AudioSystem* audio = AudioSystem::CurrentOrNull()) audio->Unregister(this);
  registered_ = false;
}

void AudioSource::OnDestroy() {
  // After OnDisable the flag is already false, so the source is not removed twice.
  if (registered_)
    if (AudioSystem* audio = AudioSystem::CurrentOrNull()) audio->Unregister(this);
  registered_ = false;
}

// Shared by Play and PlayOneShot. `gain` comes in without distance or mute, which are applied
// here. A missing system, name or clip gives 0 and no log line.
VoiceId AudioSource::Start(const std::string& clipName, float gain, bool loops, const char* event) {
  AudioSystem* audio = AudioSystem::CurrentOrNull();
  if (!audio || clipName.empty()) return 0;
  std::shared_ptr<const AudioClip> sound = audio->Clip(clipName);
  if (!sound) return 0;
  AudioVoiceRequest request;
  request.clip = std::move(sound);
  request.group = audio->GroupIndex(outputAudioMixerGroup);
  request.gain = mute ? 0.0f : gain * DistanceGain();
  request.loop = loops;
  request.music = outputAudioMixerGroup == "Music";
  const VoiceId voice = audio->Play(request);
  audio->log().Add(fmt::format("{} {} {} {}", event, outputAudioMixerGroup, clipName,
                               gameObject() ? gameObject()->name() : std::string("?")));
  return voice;
}

void AudioSource::Play() {
  AudioSystem* audio = AudioSystem::CurrentOrNull();
  if (!audio) return;
  // The old voice is stopped first; otherwise it would play on in its own slot with no id left to
  // reach it.
  if (voice_) audio->Stop(voice_);
  voice_ = Start(clip, volume, loop, "play");
}

void AudioSource::Stop() {
  AudioSystem* audio = AudioSystem::CurrentOrNull();
  if (!audio || !voice_) return;
  // Asked before stopping, because the id is unknown to the mixer afterwards. A clip that had
  // already ended logs no stop.
  const bool sounding = audio->IsActive(voice_);
  audio->Stop(voice_);
  voice_ = 0;
  if (sounding) audio->log().Add(fmt::format("stop {}", gameObject() ? gameObject()->name() : "?"));
}

void AudioSource::Pause() {
  AudioSystem* audio = AudioSystem::CurrentOrNull();
  if (!audio || !voice_ || !audio->IsActive(voice_) || audio->IsPaused(voice_)) return;
  audio->Pause(voice_);
  audio->log().Add(fmt::format("pause {}", gameObject() ? gameObject()->name() : "?"));
}

void AudioSource::UnPause() {
  AudioSystem* audio = AudioSystem::CurrentOrNull();
  if (!audio || !voice_ || !audio->IsPaused(voice_)) return;
  audio->Resume(voice_);
  audio->log().Add(fmt::format("resume {}", gameObject() ? gameObject()->name() : "?"));
}

void AudioSource::SetMute(bool muted) {
  mute = muted;
  AudioSystem* audio = AudioSystem::CurrentOrNull();
  if (audio && voice_ && audio->IsActive(voice_)) audio->SetGain(voice_, VoiceGain());
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
  if (!isActiveAndEnabled()) return;
  // The id is dropped, so Stop, Pause, SetMute and FollowListener do not reach a one-shot; its
  // gain stays as it was at the start.
  Start(oneShotClip, volume * volumeScale, false, "oneshot");
}

bool AudioSource::isPlaying() const {
  AudioSystem* audio = AudioSystem::CurrentOrNull();
  return audio && voice_ && audio->IsActive(voice_) && !audio->IsPaused(voice_);
}

bool AudioSource::isPaused() const {
  AudioSystem* audio = AudioSystem::CurrentOrNull();
  return audio && voice_ && audio->IsPaused(voice_);
}

// With the default distances of 20 and 150, a camera 85 away gives a fade of 1 - 65/130 = 0.5. A
// blend of 0.5 then mixes that with full volume: 0.5 + 0.5 * 0.5 = 0.75.
float AudioSource::DistanceGain() const {
  if (spatialBlend <= 0.0f || !gameObject()) return 1.0f;
  const Camera* camera = Camera::main();
  if (!camera) return 1.0f;
  const float distance = Vector3::Distance(camera->transform()->position(), transform()->position());
  float fade = 1.0f;
  if (distance >= maxDistance) fade = 0.0f;
  else if (distance > minDistance && maxDistance > minDistance)
    fade = 1.0f - (distance - minDistance) / (maxDistance - minDistance);
  const float blend = std::min(spatialBlend, 1.0f);
  return 1.0f - blend + blend * fade;
}

void AudioSource::FollowListener() {
  // Other sources have no distance to follow. VoiceGain reads `volume` again, so a change to it
  // reaches a spatial voice here as well.
  if (!voice_ || spatialBlend <= 0.0f) return;
  if (AudioSystem* audio = AudioSystem::CurrentOrNull()) audio->SetGain(voice_, VoiceGain());
}

}  // namespace engine
