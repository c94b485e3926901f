/*
 * Turns the capsule's fields into a Bullet shape for a given world scale, and into a key by which
 * the physics world notices edits to them.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/ComponentRegistry.h"

namespace engine {

THORNVALE_COMPONENT(CapsuleCollider, isTrigger, center, radius, height, direction);

Collider::ShapeKey CapsuleCollider::shapeKey() const {
  return {{radius, height, static_cast<float>(direction), 0.0f}, 0};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vector3& scale) const {
  const int axis = std::clamp(direction, 0, 2);
  const float s[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  // A capsule stays round, so the larger cross scale wins: radius 0.5, height 2, direction 1,
  // scale (1, 3, 2) give r = 1 and between = 6 - 2 = 4.
  const float r = std::fabs(radius) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  // A capsule shorter than its two caps is a ball.
  const float between = std::max(0.0f, std::fabs(height) * s[axis] - 2.0f * r);
  switch (axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(r, between);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(r, between);
    default:
      return std::make_unique<btCapsuleShape>(r, between);
  }
}

}  // namespace engine
