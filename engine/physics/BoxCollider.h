#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (local space, scaled with the object) around `center`.
class BoxCollider : public Collider {
 public:
  Vector3 size = Vector3::one();

 protected:
  ShapeKey shapeKey() const override;
  std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;
};

}  // namespace engine
