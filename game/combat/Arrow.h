#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine
class Character;

// An arrow or a fireball a ranged unit shot: it flies straight as its impulse sent it. On the unit it
// was shot at it lands its owner's aimed blow, on another unit of the other side the owner's stray hit,
// and either way it is gone; the ground, a building or an obstacle stops it; after 3 s it falls away.
// Without an owner it touches nothing.
class Arrow : public engine::Component {
 public:
  engine::Ref<Character> Owner;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Rigidbody> rg;

  void Awake() override;
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider* other) override;

  // The shooter's launch: aimed 1.5 above the target, and one frame later the impulse along its facing.
  engine::Routine Shoot(engine::Ref<engine::GameObject> aimed, float impulse);

 private:
  engine::Routine Lifetime();
  void Stop();
};
