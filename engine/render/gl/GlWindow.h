#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {
class MouseTouchMapper;
}

namespace engine::gl {

// The game's window: SDL2 with an OpenGL 3.3 core context (functions through libepoxy), resizable,
// 1280 x 720 to begin with, vsync asked for.
class GlWindow {
 public:
  // What the window's events asked for since the last pump.
  struct Pumped {
    bool quit = false;
    // -1 nothing changed; 1 the game lost focus or was minimised; 0 it came back.
    int pause = -1;
  };

  // Opens the window; nullptr and `error` set to SDL's reason when there is no display (or no OpenGL 3.3).
  static std::unique_ptr<GlWindow> Open(const std::string& title, int width, int height, std::string& error);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  // Hands the mouse, wheel, touch and key events to `mapper` (nullptr: dropped) and reports the rest.
  Pumped PumpEvents(MouseTouchMapper* mapper);
  void Swap();
  // The drawable's size in pixels.
  int width() const;
  int height() const;
  // True when the driver waits for the display between frames (vsync took); Xvfb's does not.
  bool paced() const { return paced_; }

 private:
  GlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool paced_ = false;
  bool minimised_ = false;
  bool unfocused_ = false;
};

}  // namespace engine::gl
