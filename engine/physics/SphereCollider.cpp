/*
 * Builds the Bullet sphere for a ball collider, with the radius alone as its shape key.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/ComponentRegistry.h"

namespace engine {

THORNVALE_COMPONENT(SphereCollider, isTrigger, center, radius);

Collider::ShapeKey SphereCollider::shapeKey() const { return {{radius, 0.0f, 0.0f, 0.0f}, 0}; }

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vector3& scale) const {
  // A sphere has one radius, so the largest absolute scale decides: radius 0.5 at scale (1, -3, 2)
  // gives 1.5.
  const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  return std::make_unique<btSphereShape>(std::fabs(radius) * largest);
}

}  // namespace engine
