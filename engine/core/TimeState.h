#pragma once

namespace engine {

// The clocks behind engine::Time, advanced by Engine::Tick. Kept in double; Time hands out floats.
class TimeState {
 public:
  double time = 0.0;          // game time at the start of this frame
  double deltaTime = 0.0;     // game time of this frame (at most 1/3 s)
  double unscaledTime = 0.0;  // real time
  double unscaledDeltaTime = 0.0;
  double fixedDeltaTime = 0.02;
  double fixedTime = 0.0;  // game time of the last fixed step
  int frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
