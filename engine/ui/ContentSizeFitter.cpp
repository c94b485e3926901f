/*
 * Copies the size the grid on the same node asks for into the node's sizeDelta, one axis per flag,
 * so an axis whose flag is off keeps the size it had.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

THORNVALE_COMPONENT(ContentSizeFitter, horizontalFit, verticalFit);

void ContentSizeFitter::Fit() {
  auto* grid = gameObject()->GetComponent<GridLayoutGroup>();
  auto* place = gameObject()->GetComponent<RectTransform>();
  if (!grid || !place) return;
  const Vector2 size = grid->PreferredSize();
  if (horizontalFit) place->sizeDelta.x = size.x;
  if (verticalFit) place->sizeDelta.y = size.y;
}

}  // namespace engine
