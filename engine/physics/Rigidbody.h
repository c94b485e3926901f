#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

class PhysicsWorld;

enum class ForceMode {
  Impulse,         // the force is divided by the mass
  VelocityChange,  // the force is added to the velocity as it is
};

// A body the physics step moves: each fixed step, before the trigger pass, its object goes on by
// its velocity under gravity (x += v·dt + ½g·dt², v += g·dt). Its enabled colliders, its own and
// its children's, are swept from the old pose to the new against every other collider; a trigger
// among them hears of each one met, nearest first, in place of its contact test that step, so a
// fast body does not pass through a thin one. Nothing pushes back: bodies have no contact response.
class Rigidbody : public Component {
 public:
  float mass = 1.0f;
  bool useGravity = true;
  // Held where it stands: not moved, not swept (its triggers test their contacts as any other).
  bool isKinematic = false;
  Vector3 velocity;

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Impulse);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
};

}  // namespace engine
