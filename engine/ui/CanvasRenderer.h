#pragma once

#include "engine/core/Event.h"

namespace engine {

class FrameRenderer;
class GameObject;
class Renderer;
struct Rect;

// Turns the shown UI into the renderer's 2D calls each frame, after the world: per node in drawing
// order its image (colour times the sprite's look, fill amount), a toggle's tick box, and its label,
// line by line and run by run, placed by the label's alignment within the node's rectangle.
class CanvasRenderer {
 public:
  explicit CanvasRenderer(FrameRenderer& frames);
  ~CanvasRenderer();
  CanvasRenderer(const CanvasRenderer&) = delete;
  CanvasRenderer& operator=(const CanvasRenderer&) = delete;

  // Every shown canvas, once.
  static void Draw(Renderer& renderer);
  static void DrawNode(Renderer& renderer, const GameObject& node, const Rect& rect, float scale);

 private:
  FrameRenderer& frames_;
  EventToken token_ = 0;
};

}  // namespace engine
