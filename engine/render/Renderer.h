#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/ImageStyle.h"
#include "engine/render/TextStyle.h"

namespace engine {

class WorldFrame;

// What draws a frame. The frame driver calls BeginFrame, then the world (each enabled camera, in
// depth order), then the canvases' 2D calls, then EndFrame. Game code never sees which back end it is:
// the null one (headless runs), the recording one (tests: every call as a line of text) or the window's.
//
// 2D coordinates are canvas pixels: the origin is the bottom-left corner of the screen, y grows upwards.
class Renderer {
 public:
  virtual ~Renderer() = default;

  // True when frames reach a screen (a window); screenshots need one.
  virtual bool HasScreen() const { return false; }

  virtual void BeginFrame(int width, int height) = 0;
  // One camera's view of the world.
  virtual void DrawWorld(const WorldFrame& frame) = 0;

  // Later 2D calls draw only inside `rect` (intersected with the clip already in force) until the
  // matching PopClipRect.
  virtual void PushClipRect(const Rect& rect) = 0;
  virtual void PopClipRect() = 0;
  virtual void DrawQuad(const Rect& rect, const Color& color) = 0;
  virtual void DrawImage(const Rect& rect, const ImageStyle& image) = 0;
  // `topLeft` is the top-left corner of the text's box (so the text runs downwards from y); "\n"
  // starts a new line.
  virtual void DrawText(const Vector2& topLeft, std::string_view utf8, const TextStyle& style) = 0;
  // Width and height of the text's box. Back ends without fonts estimate it: each character (code
  // point) half the size wide, each line the size high.
  virtual Vector2 MeasureText(std::string_view utf8, const TextStyle& style);

  // Finishes the frame; a screenshot asked for during it is written now, after the drawing.
  virtual void EndFrame() = 0;
  // Writes the next finished frame to `path` as a PNG. Back ends without a screen log that a screenshot
  // needs a window, and the run goes on.
  virtual void CaptureScreenshot(const std::string& path);

  // The estimate MeasureText uses when there are no fonts.
  static Vector2 EstimateText(std::string_view utf8, const TextStyle& style);
};

}  // namespace engine
