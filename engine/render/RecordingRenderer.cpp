/*
 * Turns each drawing call into text appended to one list in call order, so a test can compare a
 * frame as strings. The world call writes several lines: a summary, its light, then one per
 * instance batch and per particle batch. Nothing is dropped between frames, so lines pile up until
 * Clear is called.
 */
#include "engine/render/RecordingRenderer.h"

#include <fmt/format.h>

#include "engine/render/Model.h"
#include "engine/render/WorldFrame.h"

namespace engine {

namespace {
std::string Box(const Rect& r) { return fmt::format("{:g} {:g} {:g} {:g}", r.x, r.y, r.width, r.height); }

const char* FillName(FillMethod method) {
  switch (method) {
    case FillMethod::Horizontal:
      return "horizontal";
    case FillMethod::Vertical:
      return "vertical";
    case FillMethod::Radial360:
      return "radial";
  }
  // Reached only by a value outside the cases above; with no default case, a compiler that warns
  // about unhandled enumerators can point at a new one.
  return "?";
}
}  // namespace

void RecordingRenderer::BeginFrame(int width, int height) {
  lines_.push_back(fmt::format("frame {}x{}", width, height));
}

void RecordingRenderer::DrawWorld(const WorldFrame& frame) {
  std::size_t instances = 0;
  // Copies are counted by their matrices: batches of 3 and 2 give instances=5.
  for (const InstanceBatch& batch : frame.batches) instances += batch.matrices.size();
  lines_.push_back(fmt::format("world camera={} depth={:g} batches={} instances={} shadows={}", frame.camera,
                               frame.depth, frame.batches.size(), instances, frame.shadowResolution));
  lines_.push_back(fmt::format("light camera={} sky={} ambient={} sun={} intensity={:.3f} points={}", frame.camera,
                               frame.sky.ToHex(), frame.ambient.ToHex(), frame.sunColour.ToHex(), frame.sunIntensity,
                               frame.pointLights.size()));
  for (const InstanceBatch& batch : frame.batches)
    lines_.push_back(fmt::format("batch model={} palette={} instances={}",
                                 batch.model ? batch.model->name : "?",
                                 batch.paletteName.empty() ? "-" : batch.paletteName, batch.matrices.size()));
  for (const ParticleBatch& batch : frame.particles)
    lines_.push_back(fmt::format("particles system={} {} {} count={}", batch.system, batch.streaks ? "streaks" : "billboards",
                                 batch.additive ? "additive" : "alpha", batch.instances.size()));
}

void RecordingRenderer::PushClipRect(const Rect& rect) { lines_.push_back("clip " + Box(rect)); }

void RecordingRenderer::PopClipRect() { lines_.push_back("unclip"); }

void RecordingRenderer::DrawQuad(const Rect& rect, const Color& color) {
  lines_.push_back(fmt::format("quad {} {}", Box(rect), color.ToHex()));
}

void RecordingRenderer::DrawImage(const Rect& rect, const ImageStyle& image) {
  std::string line = fmt::format("image {} {}", Box(rect), image.color.ToHex());
  if (!image.sprite.empty()) line += " sprite=" + image.sprite;
  // A full image gets no fill part, so its line stays short; half filled from origin 0 it ends in
  // " fill=horizontal:0 0.5".
  if (image.fillAmount < 1.0f)
    line += fmt::format(" fill={}:{} {:g}", FillName(image.fillMethod), image.fillOrigin, image.fillAmount);
  lines_.push_back(std::move(line));
}

// The text goes in unescaped, so one with a line break is still a single entry of the list.
void RecordingRenderer::DrawText(const Vector2& topLeft, std::string_view utf8, const TextStyle& style) {
  lines_.push_back(fmt::format("text {:g} {:g} size={:g}{} {} \"{}\"", topLeft.x, topLeft.y, style.size,
                               style.bold ? " bold" : "", style.color.ToHex(), utf8));
}

void RecordingRenderer::EndFrame() { lines_.push_back("end"); }

void RecordingRenderer::CaptureScreenshot(const std::string& path) { lines_.push_back("screenshot " + path); }

std::vector<std::string> RecordingRenderer::LinesStartingWith(std::string_view word) const {
  std::vector<std::string> found;
  // The length test comes first so that the character after the word exists. Requiring a space
  // there keeps "particle" from finding "particles ..." lines, and means that bare lines such as
  // "end" and "unclip" are not found.
  for (const std::string& line : lines_)
    if (line.size() > word.size() && line.compare(0, word.size(), word) == 0 && line[word.size()] == ' ')
      found.push_back(line);
  return found;
}

}  // namespace engine
