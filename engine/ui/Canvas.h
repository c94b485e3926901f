#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Widget.h"

namespace engine {

class Camera;
class GameObject;

// The root of a UI layout.
class Canvas : public Widget {
 public:
  Canvas();
  ~Canvas() override;

  // Canvases are drawn in this order (lower first, so higher ones lie on top); equal orders keep
  // the order of the scene.
  int sortingOrder = 0;
  // The camera a canvas placed in the world is seen through (none: the canvas lies over the screen).
  Ref<Camera> worldCamera;

  // The node at a path below the canvas ("Options/Languages/English", "#0/#2" by child order),
  // inactive ones included; nullptr when there is none.
  GameObject* FindNode(std::string_view path) const;

  void DescribeState(std::string& line) const override;

  // The canvases in play that are not inside another canvas, in drawing order (bottom first).
  static std::vector<Canvas*> RootCanvases();
};

}  // namespace engine
