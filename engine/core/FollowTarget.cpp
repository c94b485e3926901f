/*
 * Places its object after the frame's updates, reading the target's position in LateUpdate; a null
 * or inactive target leaves the position untouched.
 */
#include "engine/core/FollowTarget.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

THORNVALE_COMPONENT(FollowTarget, target, offset);

void FollowTarget::LateUpdate() {
  const Transform* followed = target.get();
  if (!followed || !followed->gameObject()->activeInHierarchy()) return;
  transform()->SetPosition(followed->position() + offset);
}

}  // namespace engine
