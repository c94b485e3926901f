#pragma once

#include <functional>
#include <memory>

#include "engine/core/Event.h"

namespace engine {

class Engine;
class Renderer;
class WorldCollector;

// Draws each frame of an engine at its rendering step (frame step 7): the enabled cameras in depth
// order, then the canvases (the overlays, in the order they were added), through one Renderer. The
// executable makes one with the window's back end or the null one; tests make one with the recording
// back end. One at a time.
class FrameRenderer {
 public:
  FrameRenderer(Engine& engine, Renderer& renderer);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // The one in use, or nullptr (a headless test with no renderer).
  static FrameRenderer* Current();

  Renderer& renderer() { return renderer_; }
  // The drawable size in pixels (the engine's Screen: 1280 x 720 until the window sets it).
  void SetScreenSize(int width, int height);
  int screenWidth() const;
  int screenHeight() const;

  // Something drawn after the cameras each frame (the canvases). An exception escaping it is logged
  // and ends only that overlay's drawing for the frame.
  EventToken AddOverlay(std::function<void(Renderer&)> draw);
  void RemoveOverlay(EventToken token);

  // One frame, at the engine's Screen size: begin, cameras, overlays, end. The rendering step calls it.
  void RenderFrame();

 private:
  Engine& engine_;
  Renderer& renderer_;
  EventToken hook_ = 0;
  std::unique_ptr<WorldCollector> world_;
  Event<Renderer&> overlays_{"canvas drawing"};
};

}  // namespace engine
