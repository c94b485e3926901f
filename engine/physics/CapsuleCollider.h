#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center`: `height` end to end (caps included) along the local axis `direction`
// (0 x, 1 y, 2 z), of `radius`.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

 protected:
  ShapeKey shapeKey() const override;
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
};

}  // namespace engine
