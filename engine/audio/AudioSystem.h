#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Event.h"

namespace engine {

class AudioClip;
class AudioSource;
class Engine;

// The engine's sound: the mixer, the device it plays on, the clips by name and the log of what was
// played. One per engine (an extension); every call that reaches the mixer takes the device's lock.
// With the silent device the voices advance with game time, once a frame after LateUpdate.
class AudioSystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The current engine's.
  static AudioSystem& Current();
  static AudioSystem* CurrentOrNull();

  // The folder the clips are read from ("Music/Opening" is Music/Opening.ogg or .wav below it), for
  // every engine made after; by default $THORNVALE_SHARE_DIR/audio.
  static void SetClipFolder(std::string folder);
  static std::string ClipFolder();

  // nullptr: the silent device again.
  void UseDevice(std::unique_ptr<AudioDevice> device);
  bool deviceRendersItself() const { return device_->rendersItself(); }

  // A clip by name, read on first use; a clip that cannot be read is logged once and gives nullptr.
  std::shared_ptr<const AudioClip> Clip(const std::string& name);
  // Makes `clip` the one of its name (tests, clips made in code).
  void AddClip(std::shared_ptr<const AudioClip> clip);
  // Reads the mixer's groups and snapshots from a definition file; logged and left as it was if broken.
  bool LoadMixer(const std::string& path);

  // The mixer's parameters, snapshots and mute, logged.
  bool SetFloat(std::string_view parameter, float db);
  bool GetFloat(std::string_view parameter, float& db);
  bool TransitionTo(std::string_view snapshot, float seconds);
  bool HasSnapshot(std::string_view snapshot);
  void SetMuted(bool muted);
  bool muted();

  // Voices, for the sources.
  int GroupIndex(std::string_view group);
  VoiceId Play(const AudioVoiceRequest& request);
  void Stop(VoiceId voice);
  void Pause(VoiceId voice);
  void Resume(VoiceId voice);
  void SetGain(VoiceId voice, float gain);
  bool IsActive(VoiceId voice);
  bool IsPaused(VoiceId voice);

  // The mixer itself, for tests and benchmarks that render it by hand (no lock taken).
  AudioMixer& mixer() { return mixer_; }
  AudioLog& log() { return log_; }

  void Register(AudioSource* source);
  void Unregister(AudioSource* source);

 private:
  class Locked;
  void Frame();

  Engine& engine_;
  AudioMixer mixer_;
  AudioLog log_;
  std::unique_ptr<AudioDevice> device_;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
  std::vector<AudioSource*> sources_;
  EventToken hook_{};
  double owedFrames_ = 0.0;
  bool muted_ = false;
};

}  // namespace engine
