#pragma once

#include "engine/core/Component.h"

namespace engine {

// A sound emitter. Playback comes with the audio back end.
class AudioSource : public Component {
 public:
  float volume = 1.0f;
  bool loop = false;
};

}  // namespace engine
