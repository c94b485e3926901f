#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/Screens.h"

namespace engine {
class AudioSystem;
class GameObject;
}  // namespace engine

// The music and the mixer's channels. The music starts 9 s after the scene, then a check every 40 s
// keeps it going: a source that is not playing gets the overview track while the camera rig stands
// high, else the next ambient track. Channel 1 is the music ("MusicVol", NoMusic), 2 the effects
// ("SFXVol", NoSFX); any other channel changes no parameter.
class SoundController : public engine::Component, public Screens {
 public:
  // The mixer's snapshots by name.
  std::string NormalSound = "NormalSound";
  std::string NoSFX = "NoSFX";
  std::string NoMusic = "NoMusic";
  std::string Menus = "Menus";
  // The mixer's definition, a file of the audio folder.
  std::string dj = "Mixer.json";
  engine::Ref<engine::AudioSource> theSource;
  // 0: the overview, 1: the opening track, 2 and up: the ambient rotation.
  std::vector<std::string> musicColection;
  int ambientRecord = 1;
  // Whether the music was last started (true) or paused or stopped (false).
  bool musicPlaying = true;
  // The camera rig whose height picks the overview track (the hub's CameraContainer unless set).
  engine::Ref<engine::GameObject> cameraRig;

  void Awake() override;
  void Start() override;

  void DJPlayLow(int channel);
  void DJPlayHigh(int channel);
  void DJSilenceChannel(int channel);
  void SetChannelVolume(float volume, int channel);
  void FadeVolume(bool fade, int channel);
  void ChangeMusicTrack(int track);
  void DJStop();
  void DJPause() override;
  void DJStart() override;
  engine::Routine AmbientMusicLoops();

 private:
  engine::Routine StartMusic();
  // The channel's exposed parameter, or nullptr for any other channel.
  static const char* ParameterOf(int channel);
  void SetParameter(int channel, float db);

  engine::AudioSystem* mixer_ = nullptr;
};
