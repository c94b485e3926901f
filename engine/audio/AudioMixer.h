#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/VorbisStream.h"

namespace engine {

class AudioClip;

// What a voice plays: a clip through one of the mixer's groups.
struct AudioVoiceRequest {
  std::shared_ptr<const AudioClip> clip;
  int group = 0;
  float gain = 1.0f;
  bool loop = false;
  // The music voice (one, replaced by the next music) rather than one of the effect voices.
  bool music = false;
};

using VoiceId = std::uint64_t;

// The game's mixer, the same for every back end. Groups ("Music", "SFX") each follow one exposed
// parameter in decibels ("MusicVol", "SFXVol"; gain 10^(dB/20), -80 dB and below silent). A parameter
// is set at once, or moved to a snapshot's value over a time, linearly in dB; the last write wins
// (setting a parameter ends its transition, a new transition replaces the old). One music voice and
// 32 effect voices, a 33rd effect replacing the oldest; the voices are summed in floats and the sum
// is clipped once, so a parameter above 0 dB is heard louder. The master mute silences the output
// while every voice goes on. Rendering allocates nothing; transitions advance with the frames rendered.
class AudioMixer {
 public:
  static constexpr int kEffectVoices = 32;
  static constexpr float kSilentDb = -80.0f;
  static float GainOf(float db);

  // The game's groups and snapshots: NormalSound {0, 0}, NoMusic {-80, 0}, NoSFX {0, -80}, Menus {0, 0}.
  AudioMixer();

  // Replaces groups, parameters and snapshots by a definition:
  //   {"groups": [{"name": "Music", "parameter": "MusicVol"}, ...],
  //    "snapshots": {"NormalSound": {"MusicVol": 0, "SFXVol": 0}, ...}}
  // False, with each problem, when it does not hold together (and nothing changes).
  bool Define(const nlohmann::json& definition, std::vector<std::string>& problems);

  int GroupIndex(std::string_view group) const;
  const std::string& GroupName(int group) const;
  bool SetFloat(std::string_view parameter, float db);
  bool GetFloat(std::string_view parameter, float& db) const;
  bool HasSnapshot(std::string_view snapshot) const;
  // Moves every parameter the snapshot names to its value over `seconds` (at once when 0 or less).
  bool TransitionTo(std::string_view snapshot, float seconds);
  void SetMuted(bool muted) { muted_ = muted; }
  bool muted() const { return muted_; }

  VoiceId Play(const AudioVoiceRequest& request);
  void Stop(VoiceId voice);
  void Pause(VoiceId voice);
  void Resume(VoiceId voice);
  void SetGain(VoiceId voice, float gain);
  // Still sounding or paused (a clip that ended, a voice stopped or replaced: false).
  bool IsActive(VoiceId voice) const;
  bool IsPaused(VoiceId voice) const;
  // Frames the voice has played.
  long long PositionOf(VoiceId voice) const;
  int activeEffectVoices() const;

  // Mixes `frames` stereo frames into `stereo` (2 floats a frame). With nullptr, the voices and the
  // transitions advance and nothing is summed (the silent back end).
  void Render(float* stereo, int frames);

 private:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    VorbisStream stream;
    long long position = 0;
    bool streamAt = true;  // the stream's read point is `position`
    int group = 0;
    float gain = 1.0f;
    bool loop = false;
    bool paused = false;
  };
  struct Parameter {
    std::string name;
    float db = 0.0f;
    float from = 0.0f;
    float to = 0.0f;
    double elapsed = 0.0;
    double duration = 0.0;
    bool moving = false;
  };
  struct Group {
    std::string name;
    int parameter = -1;
  };
  struct Snapshot {
    std::string name;
    std::vector<std::pair<int, float>> values;
  };

  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  int ParameterIndex(std::string_view name) const;
  void Start(Voice& voice, const AudioVoiceRequest& request);
  void MixVoice(Voice& voice, float gain, int frames, bool sum);
  void Advance(double seconds);

  std::vector<Parameter> parameters_;
  std::vector<Group> groups_;
  std::vector<Snapshot> snapshots_;
  Voice music_;
  std::array<Voice, kEffectVoices> effects_;
  std::vector<float> mix_;
  std::vector<float> read_;
  VoiceId nextId_ = 1;
  bool muted_ = false;
};

}  // namespace engine
