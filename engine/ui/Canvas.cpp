#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiPath.h"

namespace engine {

THORNVALE_COMPONENT(Canvas, sortingOrder, worldCamera);

GameObject* Canvas::FindNode(std::string_view path) const { return UiPath::Find(gameObject(), path); }

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> roots;
  for (Canvas* canvas : Object::FindObjectsOfType<Canvas>()) {
    if (!canvas->isActiveAndEnabled()) continue;
    const Transform* parent = canvas->transform()->parent();
    if (parent && parent->gameObject()->GetComponentInParent<Canvas>()) continue;
    roots.push_back(canvas);
  }
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

void Canvas::DescribeState(std::string& line) const { line += "canvas"; }

}  // namespace engine
