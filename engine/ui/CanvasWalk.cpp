#include "engine/ui/CanvasWalk.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

void Walk(GameObject& node, const Rect& parentRect, float scale, const CanvasWalk::Visit& visit,
          bool isRoot) {
  if (!node.activeSelf()) return;
  const auto* own = isRoot ? nullptr : node.GetComponent<RectTransform>();
  const Rect rect = own ? own->RectIn(parentRect, scale) : parentRect;
  visit(node, rect);
  // A copy: drawing never changes the tree, but a visit may (a click reshaping a menu).
  const std::vector<Transform*> children = node.transform()->children();
  const float below = own ? RectTransform::ScaleBelow(node, scale) : scale;
  for (Transform* child : children) Walk(*child->gameObject(), rect, below, visit, false);
}

}  // namespace

void CanvasWalk::ForEachShown(const Visit& visit) {
  const Rect screen = RectTransform::ScreenRect(nullptr);
  const float scale = RectTransform::ScaleFactor();
  for (Canvas* canvas : Canvas::RootCanvases()) Walk(*canvas->gameObject(), screen, scale, visit, true);
}

}  // namespace engine
