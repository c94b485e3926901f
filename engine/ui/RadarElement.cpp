/*
 * Puts the element on the radar's list when enabled and takes it off when disabled.
 */
#include "engine/ui/RadarElement.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RadarSystem.h"

namespace engine {

THORNVALE_COMPONENT(RadarElement, icon, color, kind, size);

void RadarElement::OnEnable() {
  // Join does not look for duplicates, so a repeated enable must stop here.
  if (joined) return;
  joined = true;
  RadarSystem::Join(this);
}

void RadarElement::OnDisable() {
  if (!joined) return;
  joined = false;
  RadarSystem::Leave(this);
}

}  // namespace engine
