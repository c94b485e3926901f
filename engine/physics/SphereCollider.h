#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball of `radius` around `center`, scaled by the object's largest scale.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

 protected:
  ShapeKey shapeKey() const override;
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
};

}  // namespace engine
