/*
 * Shows short texts that rise from a world point and fade out, reusing pooled labels. Show takes a
 * free label or makes one, fills it from a style and adds it to the live list; LateUpdate ages the
 * live labels, moves them and returns finished ones to the free list. A per-frame view of camera,
 * screen origin and scale is shared by all placements in that frame.
 */
#include "engine/ui/FloatingTextDisplay.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

THORNVALE_COMPONENT(FloatingTextDisplay, styles, poolAmount);

namespace {
std::vector<FloatingTextDisplay*>& Displays() {
  static std::vector<FloatingTextDisplay*> displays;
  return displays;
}
constexpr float FadeShare = 1.0f / 3.0f;
}  // namespace

// Displays are listed in the order they awoke, so the earliest one that is active and enabled is
// returned.
FloatingTextDisplay* FloatingTextDisplay::Main() {
  for (FloatingTextDisplay* display : Displays())
    if (display->isActiveAndEnabled()) return display;
  return nullptr;
}

void FloatingTextDisplay::Awake() {
  Displays().push_back(this);
  for (int i = 0; i < poolAmount; ++i) free_.push_back(MakeLabel());
  initial_ = made_;
}

void FloatingTextDisplay::OnDestroy() { std::erase(Displays(), this); }

FloatingTextDisplay::Label FloatingTextDisplay::MakeLabel() {
  GameObject* object = GameObject::Create("FloatingText", transform());
  object->SetActive(false);
  auto* rect = object->AddComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
  rect->sizeDelta = {160.0f, 36.0f};
  auto* text = object->AddComponent<Text>();
  // Keeps a label floating over a button from catching the press meant for it.
  text->raycastTarget = false;
  ++made_;
  return {object, text, rect};
}

// An unknown name falls back to the first style; of duplicate names the first wins.
std::size_t FloatingTextDisplay::StyleIndex(std::string_view name) const {
  for (std::size_t i = 0; i < styles.size(); ++i)
    if (styles[i].name == name) return i;
  return 0;
}

void FloatingTextDisplay::Show(std::string_view text, const Vector3& worldPoint, std::string_view style) {
  if (styles.empty()) styles.push_back({"default"});
  // A label whose object went with a scene change is not taken again.
  while (!free_.empty() && !free_.back().object) free_.pop_back();
  Label label;
  if (free_.empty()) {
    label = MakeLabel();
  } else {
    label = free_.back();
    free_.pop_back();
  }
  const std::size_t index = StyleIndex(style);
  const FloatingTextStyle& look = styles[index];
  label.text->text = text;
  label.text->fontSize = look.fontSize;
  label.text->bold = look.bold;
  label.text->color = look.color;
  Live live{label.object, label.text, label.rect, worldPoint, 0.0f, index};
  // Placed before it is activated, so a reused label does not appear at its former spot.
  Place(live, ViewOfFrame());
  label.object->SetActive(true);
  live_.push_back(live);
}

const FloatingTextDisplay::View& FloatingTextDisplay::ViewOfFrame() {
  const int frame = Time::frameCount();
  // Many texts in one frame look up the camera and screen area once.
  if (frame == viewFrame_) return view_;
  viewFrame_ = frame;
  view_.camera = Camera::main();
  const Rect area = RectTransform::ScreenRect(gameObject());
  view_.originX = area.x;
  view_.originY = area.y;
  view_.scale = RectTransform::ScaleFactor();
  return view_;
}

void FloatingTextDisplay::Place(Live& live, const View& view) const {
  // The stored index is held to the last style in case the list has become shorter: index 3 with
  // two styles uses style 1.
  const FloatingTextStyle& look = styles[std::min(live.style, styles.size() - 1)];
  const Vector3 point = live.point + Vector3{0.0f, look.startHeight + look.riseSpeed * live.age, 0.0f};
  Vector3 screen = view.camera ? view.camera->WorldToScreenPoint(point) : Vector3{};
  // Behind the camera the label waits off screen.
  if (!view.camera || screen.z <= 0.0f) screen = {-1000.0f, -1000.0f, 0.0f};
  // The labels are anchored at the bottom left of the display's node, their middle on the point.
  live.rect->anchoredPosition = {(screen.x - view.originX) / view.scale, (screen.y - view.originY) / view.scale};
  const float left = look.lifetime - live.age;
  const float fade = look.lifetime * FadeShare;
  Color color = look.color;
  // Full colour until the last third of the lifetime, then a straight fade: with a lifetime of 1.5
  // the fade lasts 0.5, and with 0.25 left the alpha is halved.
  if (left < fade && fade > 0.0f) color.a *= std::max(0.0f, left / fade);
  live.text->color = color;
}

void FloatingTextDisplay::LateUpdate() {
  if (live_.empty()) return;
  const float step = Time::deltaTime();
  // Looked at again: the camera may have moved since the frame's first texts came.
  viewFrame_ = -1;
  const View& view = ViewOfFrame();
  // Compacts the list in place, keeping its order. The write position never passes the read
  // position, so no unread entry is overwritten.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < live_.size(); ++i) {
    Live& live = live_[i];
    // A label whose object has been destroyed is dropped without going back to the pool.
    if (!live.label) continue;
    live.age += step;
    if (live.age >= styles[std::min(live.style, styles.size() - 1)].lifetime) {
      Release(live);
      continue;
    }
    Place(live, view);
    live_[kept++] = live;
  }
  live_.resize(kept);
}

// Pairs each text with its style's name, oldest first.
std::vector<std::pair<std::string, std::string>> FloatingTextDisplay::Showing() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const Live& live : live_)
    if (live.label) out.emplace_back(live.text->text, styles[std::min(live.style, styles.size() - 1)].name);
  return out;
}

// Needs a label that still exists, which callers check. It leaves the live list alone, so callers
// remove the entry themselves.
void FloatingTextDisplay::Release(const Live& live) {
  live.label->SetActive(false);
  live.text->text.clear();
  free_.push_back({live.label, live.text, live.rect});
}

void FloatingTextDisplay::Clear() {
  for (const Live& live : live_)
    if (live.label) Release(live);
  live_.clear();
}

}  // namespace engine
