#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class Transform;

// Keeps its object on a moving target: after every frame's updates the object stands at the target's
// position plus `offset`. It stays where it was while the target is switched off or gone.
class FollowTarget : public Component {
 public:
  Ref<Transform> target;
  Vector3 offset{};

  void LateUpdate() override;
};

}  // namespace engine
