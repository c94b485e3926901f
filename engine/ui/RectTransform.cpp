/*
 * Turns anchors, pivot and offsets into screen rectangles. ScaledRect climbs from a node to its
 * canvas or root, then applies RectIn on the way back down, handing each level its parent's
 * rectangle and scale. Nothing is cached, so each query sees the current layout and screen size.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

THORNVALE_COMPONENT(RectTransform, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);

float RectTransform::ScaleFactor() {
  const float w = static_cast<float>(Screen::width()) / ReferenceWidth;
  const float h = static_cast<float>(Screen::height()) / ReferenceHeight;
  // The geometric mean: on a 2560 x 720 screen the ratios are 2 and 1, giving about 1.41.
  return std::sqrt(w * h);
}

Rect RectTransform::RectIn(const Rect& parent, float scale) const {
  const float left = parent.x + anchorMin.x * parent.width;
  const float bottom = parent.y + anchorMin.y * parent.height;
  const float spanX = (anchorMax.x - anchorMin.x) * parent.width;
  const float spanY = (anchorMax.y - anchorMin.y) * parent.height;
  // The node's own scale grows or shrinks it about its pivot (a pulsing button).
  const Vector3 own = transform()->localScale();
  // The anchors' span is already in screen pixels, so only `sizeDelta` takes the scale: with point
  // anchors, 100 at scale 1.5 gives 150.
  const float width = (spanX + sizeDelta.x * scale) * own.x;
  const float height = (spanY + sizeDelta.y * scale) * own.y;
  // Uses the span without the node's own scale, so scaling the node leaves its pivot in place.
  const float pivotX = left + pivot.x * spanX + anchoredPosition.x * scale;
  const float pivotY = bottom + pivot.y * spanY + anchoredPosition.y * scale;
  return {pivotX - pivot.x * width, pivotY - pivot.y * height, width, height};
}

float RectTransform::ScaleBelow(const GameObject& node, float scale) {
  if (!node.GetComponent<RectTransform>()) return scale;
  const Vector3 own = node.transform()->localScale();
  // Children get one number for both axes: an own scale of (1, 0.5) passes on 0.75 of the scale.
  return scale * 0.5f * (own.x + own.y);
}

namespace {

// The node's rectangle and the scale its children are laid out at.
Rect ScaledRect(const GameObject* node, float& scale) {
  const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  // A canvas ends the climb and starts its subtree at the screen's scale, whatever lies above it.
  if (!node || node->GetComponent<Canvas>()) {
    scale = RectTransform::ScaleFactor();
    return screen;
  }
  const Transform* parent = node->transform()->parent();
  // A root leaves `scale` as the caller set it, which is why ScreenRect fills it in first.
  const Rect outer = parent ? ScaledRect(parent->gameObject(), scale) : screen;
  const auto* own = node->GetComponent<RectTransform>();
  if (!own) return outer;
  const Rect rect = own->RectIn(outer, scale);
  // Must follow RectIn, which expects the parent's scale and applies the node's own scale itself.
  scale = RectTransform::ScaleBelow(*node, scale);
  return rect;
}

}  // namespace

Rect RectTransform::ScreenRect(const GameObject* node) {
  float scale = ScaleFactor();
  return ScaledRect(node, scale);
}

Rect RectTransform::rect() const { return ScreenRect(gameObject()); }

Vector3 RectTransform::position() const {
  const Rect r = rect();
  return {r.x + pivot.x * r.width, r.y + pivot.y * r.height, 0.0f};
}

void RectTransform::SetPosition(const Vector3& screenPoint) {
  const Vector3 now = position();
  const float scale = ScaleFactor();
  anchoredPosition.x += (screenPoint.x - now.x) / scale;
  anchoredPosition.y += (screenPoint.y - now.y) / scale;
}

void RectTransform::GetWorldCorners(const GameObject* node, Vector3 corners[4]) {
  const Rect r = ScreenRect(node);
  corners[0] = {r.x, r.y, 0.0f};
  corners[1] = {r.x, r.yMax(), 0.0f};
  corners[2] = {r.xMax(), r.yMax(), 0.0f};
  corners[3] = {r.xMax(), r.y, 0.0f};
}

}  // namespace engine
