#pragma once

#include <functional>

#include "engine/core/Rect.h"

namespace engine {

class GameObject;

// The shown UI in drawing order: every root canvas in play (by sorting order), and under each its
// active nodes depth first, a parent before its children, earlier children before later ones. What
// comes later lies on top. Each node comes with its rectangle in screen pixels.
class CanvasWalk {
 public:
  using Visit = std::function<void(GameObject& node, const Rect& rect)>;
  static void ForEachShown(const Visit& visit);
};

}  // namespace engine
