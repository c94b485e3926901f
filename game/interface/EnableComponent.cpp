/*
 * Turns the referenced collider on at each enabling; an unset one is skipped.
 */
#include "game/interface/EnableComponent.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider.h"

THORNVALE_COMPONENT(EnableComponent, c);

void EnableComponent::OnEnable() {
  if (c) c->SetEnabled(true);
}
