/*
 * Places a node's active children in equal cells, row after row from the top-left, and works out
 * the size the block takes. CellsPerRow sets the row length for both PreferredSize and Arrange, so
 * measuring and placing agree. Inactive children take no cell, so the shown ones close up.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

THORNVALE_COMPONENT(GridLayoutGroup, cellSize, spacing, constraint, columns);

int GridLayoutGroup::CellsPerRow() const {
  if (constraint == GridConstraint::FixedColumnCount) return std::max(1, columns);
  // The screen rectangle is divided by the scale to get reference pixels, the unit of the cells.
  const float width = RectTransform::ScreenRect(gameObject()).width / RectTransform::ScaleFactor();
  const float step = cellSize.x + spacing.x;
  if (step <= 0.0f) return 1;
  // The last cell needs no spacing after it, so one is added to the width: 320 wide with cells of
  // 100 and spacing 10 gives 330 / 110 = 3.
  return std::max(1, static_cast<int>(std::floor((width + spacing.x) / step)));
}

int GridLayoutGroup::ShownChildren() const {
  int shown = 0;
  const Transform* own = transform();
  for (int i = 0; i < own->childCount(); ++i)
    if (own->GetChild(i)->gameObject()->activeSelf()) ++shown;
  return shown;
}

Vector2 GridLayoutGroup::PreferredSize() const {
  const int cells = ShownChildren();
  if (cells == 0) return {};
  const int perRow = std::min(CellsPerRow(), cells);
  // Rounds up, so a part-filled row counts: 7 cells at 3 a row give 9 / 3 = 3 rows.
  const int rows = (cells + CellsPerRow() - 1) / CellsPerRow();
  return {static_cast<float>(perRow) * cellSize.x + static_cast<float>(perRow - 1) * spacing.x,
          static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
}

void GridLayoutGroup::Arrange() {
  const int perRow = CellsPerRow();
  int cell = 0;
  Transform* own = transform();
  for (int i = 0; i < own->childCount(); ++i) {
    GameObject* child = own->GetChild(i)->gameObject();
    if (!child->activeSelf()) continue;
    auto* place = child->GetComponent<RectTransform>();
    if (!place) place = child->AddComponent<RectTransform>();
    const int column = cell % perRow;
    const int row = cell / perRow;
    // Anchors and pivot all sit at the top-left corner; y points up, so lower rows get a negative
    // y.
    place->anchorMin = place->anchorMax = {0.0f, 1.0f};
    place->pivot = {0.0f, 1.0f};
    place->anchoredPosition = {static_cast<float>(column) * (cellSize.x + spacing.x),
                               -static_cast<float>(row) * (cellSize.y + spacing.y)};
    place->sizeDelta = cellSize;
    ++cell;
  }
}

}  // namespace engine
