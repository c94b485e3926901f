#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

class Character;

// An arrow or a fireball on its way: it flies toward its target's chest, swept each frame against the
// units' colliders; on its target it calls the shooter's AttackResult, on another unit of the other side
// the shooter's AttackToEnemy, and it goes back to its pool on the first unit it meets or after 3 s.
class Projectile : public engine::Component {
 public:
  engine::Ref<Character> Owner;
  engine::Ref<Character> target;
  // Metres a second per unit of launch impulse.
  float speedPerImpulse = 40.0f;
  static constexpr float Lifetime = 3.0f;

  // Sets off from where it stands toward the target raised by 1.5 units, at impulse × speedPerImpulse.
  void Launch(Character* owner, Character* aimed, float impulse);
  void Update() override;

 private:
  void Land();
  engine::Vector3 velocity{};
  float flown = 0.0f;
  bool flying = false;
};
