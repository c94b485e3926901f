/*
 * Writes a preferred width to the direct children once, at start, so a later change of the
 * screen's size is not followed; children without a layout element are passed over.
 */
#include "game/interface/LayoutForceExpand.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutElement.h"

THORNVALE_COMPONENT(LayoutForceExpand);

void LayoutForceExpand::Start() {
  const float third = static_cast<float>(engine::Screen::width() / 3);
  engine::Transform* own = transform();
  for (int i = 0; i < own->childCount(); ++i)
    if (auto* element = own->GetChild(i)->gameObject()->GetComponent<engine::LayoutElement>())
      element->preferredWidth = third;
}
