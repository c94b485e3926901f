#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Writes every call down as one line of text, for tests:
//   frame 1280x720
//   world camera=Main depth=0 batches=2 instances=5 shadows=1024
//   batch model=box palette=stone instances=3
//   clip 10 20 300 40          (push)       unclip   (pop)
//   quad 10 20 300 40 #ff0000ff
//   image 10 20 300 40 #ffffffff sprite=UI/Card fill=horizontal:0 0.5
//   text 10 60 size=24 bold #000000ff "Nueva partida"
//   screenshot shots/title.png
//   end
// Numbers are written with up to six significant digits.
class RecordingRenderer : public Renderer {
 public:
  void BeginFrame(int width, int height) override;
  void DrawWorld(const WorldFrame& frame) override;
  void PushClipRect(const Rect& rect) override;
  void PopClipRect() override;
  void DrawQuad(const Rect& rect, const Color& color) override;
  void DrawImage(const Rect& rect, const ImageStyle& image) override;
  void DrawText(const Vector2& topLeft, std::string_view utf8, const TextStyle& style) override;
  void EndFrame() override;
  void CaptureScreenshot(const std::string& path) override;

  const std::vector<std::string>& lines() const { return lines_; }
  // Only the lines that start with `word` ("quad", "text", ...).
  std::vector<std::string> LinesStartingWith(std::string_view word) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace engine
