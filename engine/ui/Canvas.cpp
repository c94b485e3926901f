#include "engine/ui/Canvas.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneDirector.h"
#include "engine/core/SceneRecord.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiPath.h"

namespace engine {

THORNVALE_COMPONENT(Canvas, sortingOrder, worldCamera);

namespace {

// Every canvas alive, so that finding the ones in play need not walk the scenes each frame.
std::vector<Canvas*>& AllCanvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

// Where each root of the loaded scenes stands in the walk of the scenes: its scene's place, then its own.
std::unordered_map<const GameObject*, std::pair<int, int>> RootPlaces() {
  std::unordered_map<const GameObject*, std::pair<int, int>> places;
  const auto scenes = Engine::Current().scenes().loadedRecords();
  for (std::size_t s = 0; s < scenes.size(); ++s)
    for (std::size_t r = 0; r < scenes[s]->roots.size(); ++r)
      places.emplace(scenes[s]->roots[r], std::pair<int, int>(static_cast<int>(s), static_cast<int>(r)));
  return places;
}

// Where an object stands in the walk of the scenes: its root's place, then the child index at each step down.
std::vector<int> WalkOrder(const GameObject* object,
                           const std::unordered_map<const GameObject*, std::pair<int, int>>& rootPlaces) {
  std::vector<int> steps;
  const GameObject* root = object;
  while (const Transform* parent = root->transform()->parent()) {
    steps.push_back(root->transform()->GetSiblingIndex());
    root = parent->gameObject();
  }
  if (const auto place = rootPlaces.find(root); place != rootPlaces.end()) {
    steps.push_back(place->second.second);
    steps.push_back(place->second.first);
  }
  std::reverse(steps.begin(), steps.end());
  return steps;
}

}  // namespace

Canvas::Canvas() { AllCanvases().push_back(this); }

Canvas::~Canvas() { std::erase(AllCanvases(), this); }

GameObject* Canvas::FindNode(std::string_view path) const { return UiPath::Find(gameObject(), path); }

std::vector<Canvas*> Canvas::RootCanvases() {
  struct Root {
    Canvas* canvas;
    std::vector<int> order;
  };
  std::vector<Root> roots;
  const auto rootPlaces = RootPlaces();
  for (Canvas* canvas : AllCanvases()) {
    if (!canvas->isActiveAndEnabled() || !canvas->gameObject()->inPlay()) continue;
    const Transform* parent = canvas->transform()->parent();
    if (parent && parent->gameObject()->GetComponentInParent<Canvas>()) continue;
    roots.push_back({canvas, WalkOrder(canvas->gameObject(), rootPlaces)});
  }
  // Equal sorting orders keep the order of the scenes.
  std::sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) {
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
    return a.order < b.order;
  });
  std::vector<Canvas*> drawn;
  drawn.reserve(roots.size());
  for (const Root& root : roots) drawn.push_back(root.canvas);
  return drawn;
}

void Canvas::DescribeState(std::string& line) const { line += "canvas"; }

}  // namespace engine
