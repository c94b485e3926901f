#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

struct ImDrawList;

namespace engine::gl {

class FontAtlas;
class GlWorldPass;

// The window's back end: the world through OpenGL 3.3 (GlWorldPass), the canvases through Dear ImGui's
// draw lists and its OpenGL3 back end (ImGui only draws; it never sees an input event). Needs a current
// OpenGL context.
class GlRenderer : public Renderer {
 public:
  // `fontFolder` empty: where the system keeps the DejaVu faces.
  explicit GlRenderer(const std::string& fontFolder = {});
  ~GlRenderer() override;

  bool HasScreen() const override { return true; }
  void BeginFrame(int width, int height) override;
  void DrawWorld(const WorldFrame& frame) override;
  void PushClipRect(const Rect& rect) override;
  void PopClipRect() override;
  void DrawQuad(const Rect& rect, const Color& color) override;
  void DrawImage(const Rect& rect, const ImageStyle& image) override;
  void DrawText(const Vector2& topLeft, std::string_view utf8, const TextStyle& style) override;
  Vector2 MeasureText(std::string_view utf8, const TextStyle& style) override;
  void EndFrame() override;
  void CaptureScreenshot(const std::string& path) override;

  // The finished frame's pixels, RGB rows from the top (tests read them before the buffers swap).
  std::vector<unsigned char> ReadPixels() const;
  // Waits for the GPU to finish the frame's work (benchmarks).
  void Finish() const;
  FontAtlas& fonts() { return *fonts_; }

 private:
  unsigned int Texture(const std::string& path);

  std::unique_ptr<FontAtlas> fonts_;
  std::unique_ptr<GlWorldPass> world_;
  void* context_ = nullptr;
  ImDrawList* list_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  // Frames begun so far.
  unsigned long frames_ = 0;
  // No pass has cleared the screen yet this frame.
  bool uncleared_ = false;
  std::vector<std::string> screenshots_;
  std::unordered_map<std::string, unsigned int> textures_;
};

}  // namespace engine::gl
