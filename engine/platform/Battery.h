#pragma once

#include <functional>

namespace engine {

// The device's battery as the platform reports it. The window's back end sets the source (SDL's power
// information); tests set their own; with no source there is no battery.
class Battery {
 public:
  struct State {
    // A battery is there and its state is known.
    bool present = false;
    bool charging = false;
    // 0 to 1; below 0 when not known.
    float level = -1.0f;
  };
  using Source = std::function<State()>;

  static State Current();
  static void SetSource(Source source);
};

}  // namespace engine
