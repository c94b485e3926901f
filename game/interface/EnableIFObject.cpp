/*
 * Sets another object's active state on each enabling; disabling does not reverse it.
 */
#include "game/interface/EnableIFObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

THORNVALE_COMPONENT(EnableIFObject, mirror, Negative_enabled);

void EnableIFObject::OnEnable() {
  if (mirror) mirror->SetActive(!Negative_enabled);
}
