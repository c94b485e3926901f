#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

// Lays its shown children out in rows of `columns` cells from its top-left corner, in child order:
// each child's RectTransform is given the cell's place and size (reference pixels) every frame, so
// children made at run time (a calendar's days) fall into place too.
class GridLayoutGroup : public Component {
 public:
  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing;
  int columns = 1;

  // Places the children now (also done after every frame's updates).
  void Arrange();
  void LateUpdate() override { Arrange(); }
};

}  // namespace engine
