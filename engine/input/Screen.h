#pragma once

namespace engine {

// The screen (the window's drawable, or the headless run's 1280 x 720) in pixels.
class Screen {
 public:
  static int width();
  static int height();
};

}  // namespace engine
