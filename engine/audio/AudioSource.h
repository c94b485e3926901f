#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

// A sound emitter: its clip played through a mixer group ("Music": the one music voice; "SFX": an
// effect voice). With `playOnAwake` it plays whenever it is enabled on an active object; disabled, it
// stops. A spatial source (`spatialBlend` 1) fades to silence with its distance from the main camera,
// full up to `minDistance`, silent from `maxDistance`. A one-shot plays a clip over whatever the
// source plays, on an effect voice of its own.
class AudioSource : public Component {
 public:
  float volume = 1.0f;
  bool loop = false;
  std::string clip;
  bool playOnAwake = false;
  std::string outputAudioMixerGroup = "SFX";
  float spatialBlend = 0.0f;
  float minDistance = 20.0f;
  float maxDistance = 150.0f;
  // A muted source plays on, silent.
  bool mute = false;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Plays `clip` from its start (a source with no clip, or whose clip cannot be read, plays nothing).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Mutes or unmutes the source, its playing voice at once.
  void SetMute(bool muted);
  void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1.0f);
  // Sounding (a paused source is not playing).
  bool isPlaying() const;
  bool isPaused() const;

  // The gain the distance leaves, 0 to 1 (1 for a source that is not spatial).
  float DistanceGain() const;
  // What the source's voice sounds at: its volume, the distance's gain, nothing when muted.
  float VoiceGain() const { return mute ? 0.0f : volume * DistanceGain(); }
  // Called by the audio system once a frame: the playing voice follows the distance.
  void FollowListener();

 private:
  VoiceId Start(const std::string& clipName, float gain, bool loops, const char* event);

  VoiceId voice_ = 0;
  bool registered_ = false;
};

}  // namespace engine
