#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One animator controller file, immutable once read and shared by every animator that names it: the
// parameters its figures' animators hold, and the clips that parameters start. A clip plays on a layer
// (one clip per layer at a time, so a hit can play over an attack without cutting it short), lasts
// `length` seconds at playback speed 1, and calls the unit's hooks by name at its events' times (an event may also name a sound, which the
// figure's own audio source plays once).
class AnimatorController {
 public:
  enum class ParameterType : std::uint8_t { Bool, Int, Float, Trigger };

  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
  };

  struct Condition {
    int parameter = 0;  // a bool parameter
    bool value = true;
  };

  struct Event {
    float time = 0;
    int hook = -1;  // into hooks; -1: the event only sounds
    float argument = 0;
    std::string sound;  // a clip the figure's own audio source plays once, or empty
  };

  struct Clip {
    std::string name;
    int layer = 0;
    float length = 0;
    bool loop = false;
    // The trigger or bool that starts the clip (a bool's clip stops when the bool goes false again).
    int start = 0;
    // Bools that must hold for the clip to start.
    std::vector<Condition> when;
    std::vector<Event> events;  // by time
  };

  std::string file;
  std::string role;
  std::vector<Parameter> parameters;
  std::vector<Clip> clips;
  std::vector<std::string> hooks;  // the hook names the events call
  int layerCount = 1;

  int FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
      if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
  }
  int FindClip(std::string_view name) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
      if (clips[i].name == name) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace engine
