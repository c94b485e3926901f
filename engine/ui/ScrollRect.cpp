/*
 * Slides the window's first child vertically and works out from the live layout how far it may go.
 * Scroll clamps the new offset against MaxOffset, then Apply writes it to the content's anchored
 * position. The limit is measured afresh at each call, so it follows rows as they are added.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

THORNVALE_COMPONENT(ScrollRect, offset);

GameObject* ScrollRect::content() const {
  Transform* own = gameObject() ? gameObject()->transform() : nullptr;
  return own && own->childCount() > 0 ? own->GetChild(0)->gameObject() : nullptr;
}

float ScrollRect::MaxOffset() const {
  GameObject* list = content();
  if (!list) return 0.0f;
  // Screen rectangles are in screen pixels and `offset` in reference pixels; the scale converts
  // between them, and zero would divide by zero below.
  const float scale = RectTransform::ScaleBelow(*gameObject(), RectTransform::ScaleFactor());
  if (scale <= 0.0f) return 0.0f;
  const Rect window = RectTransform::ScreenRect(gameObject());
  // The lowest bottom edge of a shown row, where it stands now, brought back to offset 0.
  float lowest = window.y;
  for (Transform* child : list->transform()->children())
    if (child->gameObject()->activeSelf()) lowest = std::min(lowest, RectTransform::ScreenRect(child->gameObject()).y);
  // Rows are measured already moved, so `offset` is added back: window bottom 100, lowest row 40,
  // scale 2 and offset 10 give 60 / 2 + 10 = 40.
  return std::max(0.0f, (window.y - lowest) / scale + offset);
}

void ScrollRect::Scroll(float pixels) {
  offset = std::clamp(offset + pixels, 0.0f, MaxOffset());
  Apply();
}

void ScrollRect::Apply() {
  GameObject* list = content();
  auto* place = list ? list->GetComponent<RectTransform>() : nullptr;
  if (place) place->anchoredPosition.y = offset;
}

void ScrollRect::DescribeState(std::string& line) const {
  line += fmt::format("scroll={:g}/{:g}", offset, MaxOffset());
}

}  // namespace engine
