#pragma once

namespace engine {
class Engine;
class InputSystem;
}  // namespace engine

// The game in a window: SDL2 and OpenGL, frames timed by the wall clock.
class WindowedRun {
 public:
  // Opens the window and runs frames until the player quits (the close button, Application::Quit),
  // `maxFrames` frames have run or `maxSeconds` of game time have passed (either negative: no bound).
  // Returns the exit status: 1 with the reason on stderr when no window can be opened.
  static int Run(engine::Engine& engine, engine::InputSystem& input, int maxFrames, double maxSeconds);
};
