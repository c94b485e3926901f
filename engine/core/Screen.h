#pragma once

namespace engine {

// The size of the screen in pixels, one for the current engine, shared by the input (touch
// positions), the renderer (the drawable) and the cameras (their aspect). Headless runs and a
// fresh engine have 1280 x 720; the window back end sets its drawable size.
class Screen {
 public:
  static int width();
  static int height();
  // Sizes below 1 pixel are refused (logged) and the old size kept. Without an engine it does nothing.
  static void SetResolution(int width, int height);
};

}  // namespace engine
