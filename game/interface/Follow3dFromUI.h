#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

// Keeps its interface element over a point of the world: every frame the element's pivot goes to the
// main camera's screen point of the followed transform. Deactivating the element ends the follow.
class Follow3dFromUI : public engine::Component {
 public:
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::Transform> Object3d;

  void Start() override;
  // Follows `newTarget`, replacing any follow under way; the element is placed at once.
  void StartFollow(engine::Transform* newTarget);
  void StopFollow();
  // Puts the element at the followed point's screen position now.
  void Place();

 private:
  engine::Routine Follow();
};
