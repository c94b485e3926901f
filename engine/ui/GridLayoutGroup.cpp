#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

THORNVALE_COMPONENT(GridLayoutGroup, cellSize, spacing, columns);

void GridLayoutGroup::Arrange() {
  const int perRow = std::max(1, columns);
  int cell = 0;
  Transform* own = transform();
  for (int i = 0; i < own->childCount(); ++i) {
    GameObject* child = own->GetChild(i)->gameObject();
    if (!child->activeSelf()) continue;
    auto* place = child->GetComponent<RectTransform>();
    if (!place) place = child->AddComponent<RectTransform>();
    const int column = cell % perRow;
    const int row = cell / perRow;
    place->anchorMin = place->anchorMax = {0.0f, 1.0f};
    place->pivot = {0.0f, 1.0f};
    place->anchoredPosition = {static_cast<float>(column) * (cellSize.x + spacing.x),
                               -static_cast<float>(row) * (cellSize.y + spacing.y)};
    place->sizeDelta = cellSize;
    ++cell;
  }
}

}  // namespace engine
