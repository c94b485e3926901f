#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

// Keeps its object on a moving object: every physics step, when `obj` is set and the two stand apart,
// its object goes to `obj`'s position plus `ofsetVector`. It stays where it was once `obj` is gone.
class FollowGameObject : public Component {
 public:
  Ref<GameObject> obj;
  Vector3 ofsetVector{};

  void SetObjectToFollow(GameObject* o) { obj = o; }
  void FixedUpdate() override;
};

}  // namespace engine
