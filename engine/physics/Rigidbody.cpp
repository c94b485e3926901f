/*
 * Forces change the velocity at once; the body is entered in the current physics world when it is
 * enabled.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

THORNVALE_COMPONENT(Rigidbody, mass, useGravity, isKinematic, velocity);

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (mode == ForceMode::VelocityChange) {
    velocity = velocity + force;
    return;
  }
  // A mass of 0 or below takes no impulse, which also avoids dividing by zero.
  if (mass > 0.0f) velocity = velocity + force * (1.0f / mass);
}

void Rigidbody::OnEnable() { PhysicsWorld::Current().Add(*this); }

void Rigidbody::OnDisable() {
  if (world_) world_->Remove(*this);
}

}  // namespace engine
