#pragma once

#include <boost/describe.hpp>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

// How many cells a grid's row holds: `columns` of them, or as many as its width takes.
enum class GridConstraint { Flexible, FixedColumnCount };
BOOST_DESCRIBE_ENUM(GridConstraint, Flexible, FixedColumnCount)

// Lays its shown children out in rows from its top-left corner, in child order: each child's
// RectTransform is given the cell's place and size (reference pixels) every frame, so children made
// at run time (a calendar's days) fall into place too.
class GridLayoutGroup : public Component {
 public:
  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing;
  GridConstraint constraint = GridConstraint::FixedColumnCount;
  // The constraint's count: the cells of a row when the columns are fixed.
  int columns = 1;

  // The cells of a row now: `columns`, or with a flexible constraint as many as the node's width
  // holds (at least one).
  int CellsPerRow() const;
  // The width and height (reference pixels) the shown children take.
  Vector2 PreferredSize() const;
  // Places the children now (also done after every frame's updates).
  void Arrange();
  void LateUpdate() override { Arrange(); }

 private:
  int ShownChildren() const;
};

}  // namespace engine
