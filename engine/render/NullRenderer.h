/*
 * Overrides the drawing calls with empty bodies, so a frame runs without output; text measuring
 * and screenshots keep the base class's estimate and log message.
 */
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws nothing: headless runs.
class NullRenderer : public Renderer {
 public:
  void BeginFrame(int, int) override {}
  void DrawWorld(const WorldFrame&) override {}
  void PushClipRect(const Rect&) override {}
  void PopClipRect() override {}
  void DrawQuad(const Rect&, const Color&) override {}
  void DrawImage(const Rect&, const ImageStyle&) override {}
  void DrawText(const Vector2&, std::string_view, const TextStyle&) override {}
  void EndFrame() override {}
};

}  // namespace engine
