#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/ComponentRegistry.h"

namespace engine {

THORNVALE_COMPONENT(BoxCollider, isTrigger, center, size);

Collider::ShapeKey BoxCollider::shapeKey() const { return {{size.x, size.y, size.z, 0.0f}, 0}; }

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vector3& scale) const {
  const btVector3 half(std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f,
                       std::fabs(size.z * scale.z) * 0.5f);
  auto box = std::make_unique<btBoxShape>(half);
  // Bullet keeps a margin inside the box; a thin box keeps a thinner one so its faces stay where set.
  const float thinnest = std::min({half.x(), half.y(), half.z()});
  if (thinnest < 2.0f * box->getMargin()) box->setMargin(thinnest * 0.5f);
  return box;
}

}  // namespace engine
