/*
 * Puts its object at the followed object's position plus an offset during the fixed update, and
 * does nothing while the reference yields null.
 */
#include "engine/core/FollowGameObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace engine {

THORNVALE_COMPONENT(FollowGameObject, obj, ofsetVector);

void FollowGameObject::FixedUpdate() {
  const GameObject* followed = obj.get();
  if (!followed) return;
  const Vector3 at = followed->transform()->position();
  if (transform()->position() != at) transform()->SetPosition(at + ofsetVector);
}

}  // namespace engine
