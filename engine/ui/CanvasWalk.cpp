#include "engine/ui/CanvasWalk.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {

// Wholly inside, give or take half a pixel.
bool Inside(const Rect& rect, const Rect& window) {
  return rect.x >= window.x - 0.5f && rect.y >= window.y - 0.5f && rect.xMax() <= window.xMax() + 0.5f &&
         rect.yMax() <= window.yMax() + 0.5f;
}

// `window`, when given, is a scrolling list's window: the node is left out (with its children) unless it
// lies wholly inside it. `rowsWindow` is the window the node's children must lie in.
void Walk(GameObject& node, const Rect& parentRect, float scale, const CanvasWalk::Visit& visit, bool isRoot,
          const Rect* window = nullptr, const Rect* rowsWindow = nullptr) {
  if (!node.activeSelf()) return;
  const auto* own = isRoot ? nullptr : node.GetComponent<RectTransform>();
  const Rect rect = own ? own->RectIn(parentRect, scale) : parentRect;
  if (window && !Inside(rect, *window)) return;
  visit(node, rect);
  // A copy: drawing never changes the tree, but a visit may (a click reshaping a menu).
  const std::vector<Transform*> children = node.transform()->children();
  const float below = own ? RectTransform::ScaleBelow(node, scale) : scale;
  // A scrolling list's content is its window's child; the content's rows are held to the window.
  const auto* scroll = node.GetComponent<ScrollRect>();
  const bool scrolls = scroll && scroll->enabled();
  for (Transform* child : children)
    Walk(*child->gameObject(), rect, below, visit, false, scrolls ? nullptr : rowsWindow, scrolls ? &rect : nullptr);
}

}  // namespace

void CanvasWalk::ForEachShown(const Visit& visit) {
  const Rect screen = RectTransform::ScreenRect(nullptr);
  const float scale = RectTransform::ScaleFactor();
  for (Canvas* canvas : Canvas::RootCanvases()) Walk(*canvas->gameObject(), screen, scale, visit, true);
}

}  // namespace engine
