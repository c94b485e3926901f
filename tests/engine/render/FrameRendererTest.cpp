/*
 * Runs whole frames through FrameRenderer and checks what reaches the back end, what is logged,
 * and how text is measured without fonts. Most of the work follows one path: an Engine, then a
 * renderer, then the FrameRenderer built on both, with RunFrames driving the drawing.
 * RecordingRenderer turns the calls it gets into text lines, so the order of begin, overlays and
 * end can be compared as a list of strings.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/ScreenCapture.h"

namespace {

using engine::Color;
using engine::RecordingRenderer;
using engine::Rect;
using engine::Renderer;
using engine::TextStyle;
using engine::Vector2;

TEST(FrameRendererTest, EachFrameBeginsDrawsTheCanvasesInOrderAndEnds) {
  engine::Engine engine;
  RecordingRenderer recording;
  engine::FrameRenderer frames(engine, recording);
  engine::Screen::SetResolution(800, 600);
  engine::LogCapture log;
  frames.AddOverlay([](Renderer& r) {
    r.PushClipRect(Rect{0, 0, 100, 50});
    r.DrawQuad(Rect{10, 20, 30, 40}, Color{1, 0, 0, 1});
    r.PopClipRect();
  });
  // An overlay that fails ends only its own drawing; the next still draws.
  frames.AddOverlay([](Renderer&) { throw std::runtime_error("broken canvas"); });
  // The handle is kept because RemoveOverlay needs it to take out this one overlay and leave the
  // others.
  const auto last = frames.AddOverlay([](Renderer& r) {
    engine::ImageStyle bar;
    bar.sprite = "UI/Bar";
    bar.fillAmount = 0.5f;
    r.DrawImage(Rect{0, 0, 200, 20}, bar);
    r.DrawText(Vector2{5, 700}, "Nueva partida", TextStyle{24, true, Color::black()});
    engine::ScreenCapture::CaptureScreenshot("shot.png");
  });

  engine.RunFrames(1);
  // The whole list is compared, so a missing, extra or reordered call fails. The throwing overlay
  // leaves no line between "unclip" and "image".
  EXPECT_EQ(recording.lines(), (std::vector<std::string>{
                                   "frame 800x600",
                                   "clip 0 0 100 50",
                                   "quad 10 20 30 40 #ff0000ff",
                                   "unclip",
                                   "image 0 0 200 20 #ffffffff sprite=UI/Bar fill=horizontal:0 0.5",
                                   "text 5 700 size=24 bold #000000ff \"Nueva partida\"",
                                   "screenshot shot.png",
                                   "end",
                               }));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken canvas")) << log.Text();

  frames.RemoveOverlay(last);
  // Dropping the first frame's lines makes the counts below speak of the second frame alone: no
  // image, one quad.
  recording.Clear();
  engine.RunFrames(1);
  EXPECT_TRUE(recording.LinesStartingWith("image").empty());
  EXPECT_EQ(recording.LinesStartingWith("quad").size(), 1u);
}

// A back end whose world drawing fails (a driver error, a shader that does not build).
class FailingWorld : public RecordingRenderer {
 public:
  // Throws before anything is recorded, so the lists below hold no line for the world.
  void DrawWorld(const engine::WorldFrame&) override { throw std::runtime_error("the driver gave up"); }
};

TEST(FrameRendererTest, AFailureDrawingTheWorldIsLoggedAndTheFrameStillEnds) {
  engine::Engine engine;
  FailingWorld failing;
  engine::FrameRenderer frames(engine, failing);
  // The camera gives the frame a world to draw, which is what makes DrawWorld run and fail.
  engine::GameObject::Create("Main")->AddComponent<engine::Camera>();
  frames.AddOverlay([](Renderer& r) { r.DrawQuad(Rect{0, 0, 10, 10}, Color::white()); });
  engine::LogCapture log;
  engine.RunFrames(2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the driver gave up")) << log.Text();
  // No resolution is set here, so the 800x600 of the first test must not carry over to a new
  // Engine.
  EXPECT_EQ(failing.lines(), (std::vector<std::string>{"frame 1280x720", "quad 0 0 10 10 #ffffffff", "end",
                                                       "frame 1280x720", "quad 0 0 10 10 #ffffffff", "end"}));
}

TEST(FrameRendererTest, ScreenshotsWithoutAWindowAreLoggedAndSkipped) {
  engine::Engine engine;
  engine::LogCapture log;
  engine::ScreenCapture::CaptureScreenshot("title.png");  // no frame renderer at all
  engine::NullRenderer null;
  {
    // The inner scope destroys the FrameRenderer before Current() is read below, which must then
    // be null.
    engine::FrameRenderer frames(engine, null);
    engine::ScreenCapture::CaptureScreenshot("map.png");
    engine.RunFrames(1);
  }
  EXPECT_TRUE(log.Contains("screenshot title.png skipped: a screenshot needs a window")) << log.Text();
  EXPECT_TRUE(log.Contains("screenshot map.png skipped: a screenshot needs a window")) << log.Text();
  EXPECT_EQ(engine::FrameRenderer::Current(), nullptr);
}

TEST(FrameRendererTest, TextIsEstimatedByCharactersAndLinesWithoutFonts) {
  struct Case {
    const char* text;
    float size;
    Vector2 expected;
  };
  // A character counts as half the size wide and a line as the size high. Thirteen characters at
  // size 10 give 13 * 5 = 65. The last text has 6 characters in its widest line, so 30 wide, and
  // its closing newline opens a third line, so 30 high. Empty text is 0 by 0, not one line high.
  const Case cases[] = {
      {"", 20, {0, 0}},
      {"abcd", 20, {40, 20}},
      {"Configuración", 10, {65, 10}},  // one character per code point, not per byte
      {"ab\nabcdef\n", 10, {30, 30}},   // the widest line, every line
  };
  for (const Case& c : cases) {
    const Vector2 size = Renderer::EstimateText(c.text, TextStyle{c.size, false, Color::black()});
    EXPECT_EQ(size, c.expected) << c.text;
  }
}

}  // namespace
