#pragma once

#include "engine/core/Component.h"

// Music and the audio mixer.
// For now whether the music plays; the mixer and the tracks come with their subsystem.
class SoundController : public engine::Component {
 public:
  bool musicPlaying = true;

  void DJPause();
  void DJStart();
};
