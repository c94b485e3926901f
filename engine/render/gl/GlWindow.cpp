/*
 * Opens an SDL window with an OpenGL 3.3 core context and turns SDL's event queue into calls on a
 * mapper plus a short report of quit and pause. Open picks a display driver, sets the context's
 * attributes, then makes the window and its context, in that order. PumpEvents drains the queue,
 * scales positions to drawable pixels and keeps the minimised and unfocused flags from one call to
 * the next. Destroying the window shuts SDL down as a whole.
 */
#include "engine/render/gl/GlWindow.h"

#include <SDL.h>

#include <epoxy/gl.h>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/input/MouseTouchMapper.h"
#include "engine/platform/Battery.h"

namespace engine::gl {

namespace {

// Letters, digits and function keys are mapped by their distance from the first of the run, so
// KeyCode must keep those runs consecutive too: SDLK_c is 2 past SDLK_a and gives A + 2. A key
// with no match gives None, which PumpEvents drops.
KeyCode ToKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_ESCAPE:
    // Android's back button arrives as this key and acts as Escape.
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    default:
      return KeyCode::None;
  }
}

// Starts SDL's video on a real display. SDL would fall back on its offscreen driver where there is
// none; the game then says there is no display instead (unless SDL_VIDEODRIVER names a driver).
bool OpenDisplay(std::string& error) {
  // Starts SDL without video, so that the driver can be chosen below.
  if (SDL_Init(0) != 0) {
    error = SDL_GetError();
    return false;
  }
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  if (chosen && *chosen) {
    // With nullptr SDL reads SDL_VIDEODRIVER itself; no other driver is tried if the named one
    // fails.
    if (SDL_VideoInit(nullptr) == 0) return true;
    error = SDL_GetError();
    return false;
  }
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
    if (SDL_VideoInit(name.c_str()) == 0) return true;
    // Only the first failure's reason is kept. It stays in `error` even if a later driver starts,
    // so the text means something only when the result is false.
    if (error.empty()) error = SDL_GetError();
  }
  if (error.empty()) error = "no video driver";
  SDL_Quit();
  return false;
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Open(const std::string& title, int width, int height,
                                         std::string& error) {
  if (!OpenDisplay(error)) return nullptr;
  // The battery the HUD shows: SDL's power information (no battery, or a state SDL cannot tell, is none).
  engine::Battery::SetSource([] {
    int seconds = -1;
    int percent = -1;
    const SDL_PowerState state = SDL_GetPowerInfo(&seconds, &percent);
    engine::Battery::State battery;
    battery.present = state == SDL_POWERSTATE_ON_BATTERY || state == SDL_POWERSTATE_CHARGING ||
                      state == SDL_POWERSTATE_CHARGED;
    battery.charging = state == SDL_POWERSTATE_CHARGING;
    // 57 percent becomes 0.57. An unknown percentage counts as full when the battery is reported
    // charged, otherwise as -1.
    battery.level = percent >= 0 ? static_cast<float>(percent) / 100.0f : (state == SDL_POWERSTATE_CHARGED ? 1.0f : -1.0f);
    return battery;
  });
  // SDL reads these attributes when the window and the context are created, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // From here on an early return destroys this object, and the destructor copes with a missing
  // window or context.
  std::unique_ptr<GlWindow> window(new GlWindow);
  window->window_ =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window->window_) {
    error = SDL_GetError();
    return nullptr;
  }
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (!window->context_) {
    error = SDL_GetError();
    return nullptr;
  }
  // The swap interval and glGetString below both act on the current context.
  SDL_GL_MakeCurrent(window->window_, window->context_);
  // Vsync paces the frames where the driver honours it; where it does not (Xvfb), the run loop caps them.
  window->paced_ = SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() == 1;
  Log::Info("window: {} x {} ({}), OpenGL {} ({}), vsync {}", window->width(), window->height(),
            SDL_GetCurrentVideoDriver(), reinterpret_cast<const char*>(glGetString(GL_VERSION)),
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)), window->paced_ ? "on" : "off");
  return window;
}

// The context goes before the window it was made for. Whatever owns OpenGL objects must be
// destroyed earlier, while the context still exists, and nothing may use SDL afterwards.
GlWindow::~GlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

// SDL is asked on each call, so a resize shows up at once without an event being handled.
int GlWindow::width() const {
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int GlWindow::height() const {
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void GlWindow::Swap() { SDL_GL_SwapWindow(window_); }

// Pausing is judged once the queue is empty, by comparing the flags with their state at the start:
// focus lost and regained within one pump reports -1. The game comes back only when the window is
// neither minimised nor unfocused.
GlWindow::Pumped GlWindow::PumpEvents(MouseTouchMapper* mapper) {
  Pumped pumped;
  const bool wasPaused = minimised_ || unfocused_;
  // Mouse positions come in window points; the game works in drawable pixels.
  int windowW = 1;
  int windowH = 1;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  // A window 1280 points wide with 2560 drawable pixels gives 2, so a click at x = 100 is passed
  // on as 200. The guard avoids dividing by zero for a window without a size.
  const float sx = static_cast<float>(width()) / static_cast<float>(windowW > 0 ? windowW : 1);
  const float sy = static_cast<float>(height()) / static_cast<float>(windowH > 0 ? windowH : 1);
  // Buttons other than right and middle, the side buttons included, count as left.
  auto button = [](Uint8 b) {
    return b == SDL_BUTTON_RIGHT    ? MouseTouchMapper::Button::Right
           : b == SDL_BUTTON_MIDDLE ? MouseTouchMapper::Button::Middle
                                    : MouseTouchMapper::Button::Left;
  };
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        pumped.quit = true;
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            unfocused_ = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            unfocused_ = false;
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          // A window may go from minimised straight to maximised, so either event ends the
          // minimised state.
          case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Touches already arrive as finger events; SDL's mouse copies of them are dropped.
        if (mapper && event.button.which != SDL_TOUCH_MOUSEID)
          mapper->MouseButton(button(event.button.button), event.type == SDL_MOUSEBUTTONDOWN,
                              static_cast<float>(event.button.x) * sx,
                              static_cast<float>(event.button.y) * sy);
        break;
      case SDL_MOUSEMOTION:
        if (mapper && event.motion.which != SDL_TOUCH_MOUSEID)
          mapper->MouseMotion(static_cast<float>(event.motion.x) * sx,
                              static_cast<float>(event.motion.y) * sy);
        break;
      case SDL_MOUSEWHEEL:
        if (mapper && event.wheel.which != SDL_TOUCH_MOUSEID && event.wheel.y != 0) {
          int x = 0;
          int y = 0;
          // The wheel is reported at the pointer's present position, read in window points and
          // scaled like the other mouse events.
          SDL_GetMouseState(&x, &y);
          // A flipped wheel reports the opposite sign; negating it gives the same turn of the
          // wheel the same sign on either setting.
          const int notches =
              event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
          mapper->MouseWheel(static_cast<float>(x) * sx, static_cast<float>(y) * sy, notches);
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        if (mapper) {
          const auto action = event.type == SDL_FINGERDOWN ? MouseTouchMapper::TouchAction::Down
                              : event.type == SDL_FINGERUP ? MouseTouchMapper::TouchAction::Up
                                                           : MouseTouchMapper::TouchAction::Move;
          // Finger positions run from 0 to 1 across the window, so they are multiplied by the
          // drawable's size and not by sx and sy: 0.5 on a width of 1280 is 640.
          mapper->DeviceTouch(static_cast<std::int64_t>(event.tfinger.fingerId), action,
                              event.tfinger.x * static_cast<float>(width()),
                              event.tfinger.y * static_cast<float>(height()));
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Repeats of a held key are dropped, so the mapper gets one press and one release.
        if (mapper && !event.key.repeat) {
          const KeyCode key = ToKey(event.key.keysym.sym);
          if (key != KeyCode::None) mapper->Key(key, event.type == SDL_KEYDOWN);
        }
        break;
      default:
        break;
    }
  }
  const bool paused = minimised_ || unfocused_;
  if (paused != wasPaused) pumped.pause = paused ? 1 : 0;
  return pumped;
}

}  // namespace engine::gl
