/*
 * Sizes the object's own rectangle once, from the screen width at that moment; an object without a
 * rectangle is left alone.
 */
#include "game/interface/ExpandLayoutGroup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

THORNVALE_COMPONENT(ExpandLayoutGroup);

void ExpandLayoutGroup::Start() {
  auto* place = gameObject()->GetComponent<engine::RectTransform>();
  if (!place) return;
  place->sizeDelta = {2.0f * static_cast<float>(engine::Screen::width()), place->anchorMax.y};
}
