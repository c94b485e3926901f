#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
  // Objects deleted without callbacks (engine shutdown) still leave the collision world; their
  // transform may already be gone, so it is not touched.
  if (world_) {
    PhysicsWorld* world = world_;
    world->Remove(*this);
  }
}

void Collider::OnEnable() {
  transform()->AddListener(this);
  PhysicsWorld::Current().Add(*this);
}

void Collider::OnDisable() {
  transform()->RemoveListener(this);
  if (world_) world_->Remove(*this);
}

void Collider::OnTransformChanged() {
  if (world_) world_->Queue(*this);
}

void Collider::ShapeChanged() {
  if (world_) {
    reshape_ = true;
    world_->Queue(*this);
  }
}

}  // namespace engine
