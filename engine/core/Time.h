#pragma once

namespace engine {

// The frame's clocks. Game time advances at the start of each frame by the frame's delta (at most
// 1/3 s); real time by the wall clock, or by the fixed frame step in headless runs. Nothing in the
// game changes the time scale, which stays 1. Inside FixedUpdate, time and deltaTime give the fixed
// step's values.
class Time {
 public:
  static float time();
  static double timeAsDouble();
  static float deltaTime();
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float fixedTime();
  static int frameCount();
  static float timeScale() { return 1.0f; }
  static constexpr float maximumDeltaTime() { return 1.0f / 3.0f; }
  static bool inFixedTimeStep();
};

}  // namespace engine
