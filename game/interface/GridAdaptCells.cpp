/*
 * Works out one square cell edge from a measured rectangle and the grid's column count, writes it
 * to the grid and has the grid arrange itself. Start does this before it switches the size fitter
 * on, so the fitter meets cells that already have their size. AdaptSize measures afresh on each
 * call.
 */
#include "game/interface/GridAdaptCells.h"

#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

THORNVALE_COMPONENT(GridAdaptCells, maintainGridConstraints, takeSizeFromParent, aFourthLess, aThirdLess, largeSize,
                    screenGrid, contentSizeFitterInteraction, considerX, gridHeight);
THORNVALE_CALLS(GridAdaptCells, AdaptSize);

void GridAdaptCells::Start() {
  AdaptSize();
  if (!contentSizeFitterInteraction) return;
  if (auto* fitter = gameObject()->GetComponent<engine::ContentSizeFitter>()) fitter->SetEnabled(true);
}

void GridAdaptCells::AdaptSize() {
  auto* grid = gameObject()->GetComponent<engine::GridLayoutGroup>();
  if (!grid) {
    engine::Log::Error("'{}' GridAdaptCells: no grid on the object; nothing sized", gameObject()->name());
    return;
  }
  constraintForSize = grid->columns;
  if (constraintForSize < 1) {
    engine::Log::Error("'{}' GridAdaptCells: the grid's constraint count is {}; its cells are left as they are",
                       gameObject()->name(), constraintForSize);
    return;
  }
  const engine::Transform* parent = transform()->parent();
  // An object without a parent is measured itself, even with takeSizeFromParent set.
  const engine::GameObject* measured = takeSizeFromParent && parent ? parent->gameObject() : gameObject();
  const engine::Rect area = engine::RectTransform::ScreenRect(measured);
  // The rectangle is in screen pixels; the scale factor brings it to the units of the grid's
  // spacing and cell size.
  const float extent = (considerX ? area.width : area.height) / engine::RectTransform::ScaleFactor();
  // An extent of 600 with 4 columns and a spacing of 10 gives 600 / 4 - 10 = 140; aThirdLess then
  // makes the cells about 93.3.
  size = extent / static_cast<float>(constraintForSize) - grid->spacing.y;
  float factor = 1.0f;
  if (aThirdLess) factor = 2.0f / 3.0f;
  else if (aFourthLess) factor = 0.75f;
  else if (largeSize) factor = 1.5f;
  else if (screenGrid) factor = 2.0f;
  grid->cellSize = {size * factor, size * factor};
  if (!maintainGridConstraints) grid->constraint = engine::GridConstraint::Flexible;
  grid->Arrange();
}
