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

using RootPlaces = std::unordered_map<const GameObject*, std::pair<int, int>>;

const GameObject* RootOf(const GameObject* object) {
  while (const Transform* parent = object->transform()->parent()) object = parent->gameObject();
  return object;
}

// Where the roots asked for stand in the walk of the scenes: their scene's place, then their own. Only
// these roots are kept, so a thousand roots cost a pass over the scenes' lists and no map of them all.
RootPlaces PlacesOf(const std::vector<const GameObject*>& asked) {
  RootPlaces places;
  for (const GameObject* root : asked) places.emplace(root, std::pair<int, int>(-1, -1));
  std::size_t left = places.size();
  const auto scenes = Engine::Current().scenes().loadedRecords();
  for (std::size_t s = 0; s < scenes.size() && left > 0; ++s)
    for (std::size_t r = 0; r < scenes[s]->roots.size() && left > 0; ++r)
      if (const auto place = places.find(scenes[s]->roots[r]); place != places.end() && place->second.first < 0) {
        place->second = {static_cast<int>(s), static_cast<int>(r)};
        --left;
      }
  return places;
}

// Where an object stands in the walk of the scenes: its root's place, then the child index at each step down.
std::vector<int> WalkOrder(const GameObject* object, const RootPlaces& rootPlaces) {
  std::vector<int> steps;
  const GameObject* root = object;
  while (const Transform* parent = root->transform()->parent()) {
    steps.push_back(root->transform()->GetSiblingIndex());
    root = parent->gameObject();
  }
  if (const auto place = rootPlaces.find(root); place != rootPlaces.end() && place->second.first >= 0) {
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
  std::vector<Canvas*> drawn;
  for (Canvas* canvas : AllCanvases()) {
    if (!canvas->isActiveAndEnabled() || !canvas->gameObject()->inPlay()) continue;
    const Transform* parent = canvas->transform()->parent();
    if (parent && parent->gameObject()->GetComponentInParent<Canvas>()) continue;
    drawn.push_back(canvas);
  }
  const auto bySortingOrder = [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; };
  std::sort(drawn.begin(), drawn.end(), bySortingOrder);
  // Equal sorting orders keep the order of the scenes: only canvases that share an order need their places.
  const auto forEachTie = [&drawn](const auto& visit) {
    for (std::size_t i = 0; i < drawn.size();) {
      std::size_t end = i + 1;
      while (end < drawn.size() && drawn[end]->sortingOrder == drawn[i]->sortingOrder) ++end;
      if (end - i > 1) visit(i, end);
      i = end;
    }
  };
  std::vector<const GameObject*> tiedRoots;
  forEachTie([&](std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end; ++k) tiedRoots.push_back(RootOf(drawn[k]->gameObject()));
  });
  if (tiedRoots.empty()) return drawn;
  const RootPlaces places = PlacesOf(tiedRoots);
  forEachTie([&](std::size_t begin, std::size_t end) {
    std::vector<std::pair<std::vector<int>, Canvas*>> run;
    run.reserve(end - begin);
    for (std::size_t k = begin; k < end; ++k) run.emplace_back(WalkOrder(drawn[k]->gameObject(), places), drawn[k]);
    std::stable_sort(run.begin(), run.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (std::size_t k = begin; k < end; ++k) drawn[k] = run[k - begin].second;
  });
  return drawn;
}

void Canvas::DescribeState(std::string& line) const { line += "canvas"; }

}  // namespace engine
