/*
 * Draws the UI over each frame through an overlay registered with the FrameRenderer for this
 * object's lifetime. Draw walks the shown nodes, and DrawNode hands each enabled component to the
 * helper for its kind, or to the widget's own Draw. Rectangles arrive in screen units with y
 * growing upwards, while font sizes, corner radii and fixed margins are multiplied by the canvas
 * scale here. Text is parsed into styled runs, wrapped to the rectangle's width, measured, and
 * then placed line by line.
 */
#include "engine/ui/CanvasRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/RichTextMarkup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteLooks.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

void DrawImage(Renderer& renderer, const Image& image, const Rect& rect, float scale) {
  const SpriteLooks::Look look = SpriteLooks::Find(image.shownSprite());
  ImageStyle style;
  // The image's colour and its sprite's look multiply, so either one with zero alpha hides the
  // image.
  style.color = image.color * look.color;
  if (style.color.a <= 0.0f || image.fillAmount <= 0.0f) return;
  style.sprite = image.shownSprite();
  style.shape = look.shape;
  style.cornerRadius = look.cornerRadius * scale;
  style.fillAmount = image.fillAmount;
  renderer.DrawImage(rect, style);
}

// A tick box at the left of the toggle's rectangle, filled when on.
void DrawToggle(Renderer& renderer, const Toggle& toggle, const Rect& rect, float scale) {
  // At scale 1 a row 30 high gets a box of 21, and a row 100 high stops at 28.
  const float side = std::min(rect.height * 0.7f, 28.0f * scale);
  const Rect box{rect.x + 4.0f * scale, rect.y + (rect.height - side) / 2.0f, side, side};
  renderer.DrawQuad(box, Color{0.15f, 0.15f, 0.15f});
  const float inset = std::max(2.0f, side * 0.18f);
  const Rect inner{box.x + inset, box.y + inset, box.width - 2 * inset, box.height - 2 * inset};
  renderer.DrawQuad(inner, toggle.isOn ? Color{0.95f, 0.8f, 0.25f} : Color{0.9f, 0.9f, 0.9f});
}

// A knob on the bar where the value stands.
void DrawSlider(Renderer& renderer, const Slider& slider, const Rect& rect, float scale) {
  const float span = slider.maxValue - slider.minValue;
  // An empty range puts the knob at the left end instead of dividing by zero, and values outside
  // the range stop at the ends.
  const float share = span != 0.0f ? std::clamp((slider.value - slider.minValue) / span, 0.0f, 1.0f) : 0.0f;
  // The knob is taller than the bar and centred on the value: a bar 20 high at scale 1 gets a knob
  // of 28, reaching 4 above and below, and half of it hangs over the end at either limit.
  const float side = std::max(rect.height * 1.4f, 12.0f * scale);
  const float x = rect.x + share * rect.width - side / 2.0f;
  const float y = rect.y + (rect.height - side) / 2.0f;
  renderer.DrawQuad(Rect{x, y, side, side}, Color{0.25f, 0.18f, 0.1f});
  const float inset = std::max(2.0f, side * 0.2f);
  renderer.DrawQuad(Rect{x + inset, y + inset, side - 2 * inset, side - 2 * inset}, Color{0.95f, 0.8f, 0.25f});
}

// The chosen entry in the middle of the dropdown, light on its dark box, with a small arrow at the
// right that says a click shows the next entry.
void DrawDropdown(Renderer& renderer, const Dropdown& dropdown, const Rect& rect, float scale) {
  const std::string caption = dropdown.captionText();
  const Color light{0.96f, 0.93f, 0.85f, 1.0f};
  if (!caption.empty()) {
    const TextStyle style{22.0f * scale, false, light};
    const Vector2 size = renderer.MeasureText(caption, style);
    // The text position is its top edge: text 20 high in a box of 40 starts 30 above the bottom,
    // leaving 10 on both sides.
    renderer.DrawText({rect.x + (rect.width - size.x) / 2.0f, rect.y + (rect.height + size.y) / 2.0f},
                      caption, style);
  }
  // A downward arrow of four rows, each narrower than the one above.
  const float step = 2.0f * scale;
  const float right = rect.xMax() - 10.0f * scale;
  // At scale 1 the rows are 16, 12, 8 and 4 wide and 2 high, so starting 4 above the middle
  // centres the arrow vertically.
  const float top = rect.y + rect.height / 2.0f + 2.0f * step;
  for (int row = 0; row < 4; ++row) {
    const float half = (4 - row) * step;
    renderer.DrawQuad(Rect{right - 4.0f * step - half, top - (row + 1) * step, 2.0f * half, step}, light);
  }
}

// Scales the runs to the screen and breaks lines wider than `width` between words.
std::vector<RichTextMarkup::Line> Wrap(Renderer& renderer, std::vector<RichTextMarkup::Line> lines,
                                       float scale, float width) {
  std::vector<RichTextMarkup::Line> out;
  for (auto& line : lines) {
    RichTextMarkup::Line current;
    // Carried across the runs of a line, so a change of style in mid-line does not restart the
    // width count.
    float used = 0.0f;
    for (auto& run : line) {
      run.style.size *= scale;
      // Words with the spaces after them, so a break falls between words.
      std::size_t start = 0;
      while (start < run.text.size()) {
        // "one two" is split into "one " and "two"; the space is measured with its word.
        std::size_t end = run.text.find(' ', start);
        end = end == std::string::npos ? run.text.size() : end + 1;
        const std::string word = run.text.substr(start, end - start);
        start = end;
        const float wide = renderer.MeasureText(word, run.style).x;
        // With a width of 100, words of 60 and 50 break, since 110 exceeds 100.5. The half unit
        // absorbs rounding in the measured widths. The first word of a line never breaks, so a
        // word wider than the rectangle stays whole and sticks out.
        if (used > 0.0f && used + wide > width + 0.5f) {
          // The space at the break is dropped, or it would count in the line's width and shift
          // centred and right-aligned text.
          if (!current.empty() && !current.back().text.empty() && current.back().text.back() == ' ')
            current.back().text.pop_back();
          out.push_back(std::move(current));
          current = {};
          used = 0.0f;
        }
        // Words of equal style join into one run, which is then measured and drawn with one call.
        if (!current.empty() && current.back().style.size == run.style.size &&
            current.back().style.bold == run.style.bold && current.back().style.color == run.style.color)
          current.back().text += word;
        else
          current.push_back({word, run.style});
        used += wide;
      }
    }
    // A line without text is kept as an empty one, so blank lines still take up height.
    out.push_back(std::move(current));
  }
  return out;
}

void DrawLabel(Renderer& renderer, const TextGraphic& label, const Rect& rect, float scale) {
  // A transparent label colour hides the whole label, whatever colours its markup sets, because
  // this comes before parsing.
  if (label.text.empty() || label.color.a <= 0.0f) return;
  TextStyle base;
  base.size = label.fontSize;
  base.bold = label.bold;
  base.color = label.color;
  const bool rich = dynamic_cast<const RichText*>(&label) != nullptr;
  auto lines = Wrap(renderer, RichTextMarkup::Parse(label.text, base, rich), scale, rect.width);

  struct Placed {
    float width = 0.0f;
    float height = 0.0f;
    std::vector<float> runWidths;  // measured once, used to place the runs
  };
  std::vector<Placed> sizes(lines.size());
  float total = 0.0f;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Wrap has scaled the runs' sizes but not `base`, so the scale is applied here. This is also
    // the least height of a line, empty or not.
    float lineHeight = base.size * scale;
    for (auto& run : lines[i]) {
      // Measured after wrapping, since joined words and dropped spaces have changed the runs.
      const Vector2 measured = renderer.MeasureText(run.text, run.style);
      sizes[i].width += measured.x;
      sizes[i].runWidths.push_back(measured.x);
      lineHeight = std::max(lineHeight, run.style.size);
    }
    sizes[i].height = lineHeight;
    total += lineHeight;
  }

  const int anchor = static_cast<int>(label.alignment);
  // The alignment counts row by row through a grid of three by three: 5 gives column 2 and row 1,
  // right and middle.
  const int column = anchor % 3;  // left, centre, right
  const int row = anchor / 3;     // upper, middle, lower
  // `top` is the upper edge of the first line. For 40 of text in a rectangle 100 high with its
  // bottom at 0, it is 100, 70 or 40 for upper, middle and lower.
  float top = rect.yMax();
  if (row == 1) top = rect.y + (rect.height + total) / 2.0f;
  if (row == 2) top = rect.y + total;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    float x = rect.x;
    if (column == 1) x = rect.x + (rect.width - sizes[i].width) / 2.0f;
    if (column == 2) x = rect.xMax() - sizes[i].width;
    for (std::size_t r = 0; r < lines[i].size(); ++r) {
      const auto& run = lines[i][r];
      // Runs of one line share its baseline row: smaller runs sit at the line's bottom.
      const float runTop = top - (sizes[i].height - run.style.size);
      renderer.DrawText({x, runTop}, run.text, run.style);
      x += sizes[i].runWidths[r];
    }
    top -= sizes[i].height;
  }
}

}  // namespace

CanvasRenderer::CanvasRenderer(FrameRenderer& frames) : frames_(frames) {
  token_ = frames_.AddOverlay([](Renderer& renderer) { Draw(renderer); });
}

CanvasRenderer::~CanvasRenderer() {
  // Only the address is compared before `frames_` is used, so a FrameRenderer that is no longer
  // the current one is not called.
  if (FrameRenderer::Current() == &frames_) frames_.RemoveOverlay(token_);
}

void CanvasRenderer::Draw(Renderer& renderer) {
  const float scale = RectTransform::ScaleFactor();
  CanvasWalk::ForEachShown(
      [&](GameObject& node, const Rect& rect) { DrawNode(renderer, node, rect, scale); });
}

void CanvasRenderer::DrawNode(Renderer& renderer, const GameObject& node, const Rect& rect, float scale) {
  // Three passes fix the layers within a node: images and controls first, then the dropdown's
  // caption and arrow, then labels. In a single pass an image added after a label would cover it.
  for (int i = 0; i < node.componentCount(); ++i) {
    const Component* c = node.GetComponentAt(i);
    if (!c->enabled()) continue;
    if (const auto* image = dynamic_cast<const Image*>(c))
      DrawImage(renderer, *image, rect, scale);
    else if (const auto* toggle = dynamic_cast<const Toggle*>(c))
      DrawToggle(renderer, *toggle, rect, scale);
    else if (const auto* slider = dynamic_cast<const Slider*>(c))
      DrawSlider(renderer, *slider, rect, scale);
    else if (const auto* widget = dynamic_cast<const Widget*>(c))
      widget->Draw(renderer, rect, scale);
  }
  for (int i = 0; i < node.componentCount(); ++i) {
    const Component* c = node.GetComponentAt(i);
    if (!c->enabled()) continue;
    if (const auto* dropdown = dynamic_cast<const Dropdown*>(c))
      DrawDropdown(renderer, *dropdown, rect, scale);
  }
  for (int i = 0; i < node.componentCount(); ++i) {
    const Component* c = node.GetComponentAt(i);
    if (!c->enabled()) continue;
    if (const auto* label = dynamic_cast<const TextGraphic*>(c)) DrawLabel(renderer, *label, rect, scale);
  }
}

}  // namespace engine
