#pragma once

#include <string>

namespace engine {

// Screenshots of the game as the player sees it.
class ScreenCapture {
 public:
  // Writes the frame being made (after all its drawing) to `path` as a PNG. Without a window the
  // log says that a screenshot needs one, and the run goes on.
  static void CaptureScreenshot(const std::string& path);
};

}  // namespace engine
