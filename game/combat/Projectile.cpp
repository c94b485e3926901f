/*
 * Moves a launched shot in a straight line and casts a ray along each frame's step, so that a fast
 * shot cannot jump over a collider between two frames. Launch sets the state, Update does nothing
 * until then, and Land clears it and switches the object off.
 */
#include "game/combat/Projectile.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ray.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/citizens/Character.h"

THORNVALE_COMPONENT(Projectile, speedPerImpulse);

void Projectile::Launch(Character* owner, Character* aimed, float impulse) {
  Owner = engine::Ref<Character>(owner);
  target = engine::Ref<Character>(aimed);
  flown = 0.0f;
  flying = true;
  // The aim point is read once, so the shot does not follow a target that moves later. Without a
  // target it flies straight ahead.
  engine::Vector3 to = aimed && aimed->transform() ? aimed->transform()->position() + engine::Vector3{0, 1.5f, 0}
                                                   : transform()->position() + transform()->forward();
  engine::Vector3 direction = to - transform()->position();
  const float length = direction.magnitude();
  // A shot standing exactly on its aim point has no direction to normalise and takes its own
  // forward.
  direction = length > 0.0f ? direction * (1.0f / length) : transform()->forward();
  velocity = direction * (impulse * speedPerImpulse);
}

void Projectile::Update() {
  if (!flying) return;
  const float dt = engine::Time::deltaTime();
  flown += dt;
  const engine::Vector3 from = transform()->position();
  const engine::Vector3 step = velocity * dt;
  const float length = step.magnitude();
  if (length > 0.0f) {
    const engine::Ray ray(from, step * (1.0f / length));
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray, length)) {
      engine::Collider* collider = hit.collider.get();
      Character* struck = collider ? collider->GetComponent<Character>() : nullptr;
      Character* owner = Owner.get();
      if (!struck || struck == owner || struck->HP() <= 0) continue;
      // The target is tested before the sides, so an aimed unit on the shooter's own side is
      // struck too. Once the shooter is gone, neither branch applies and the shot passes through
      // units.
      if (owner && struck == target.get()) {
        owner->AttackResult();
      } else if (owner && struck->isEnemy != owner->isEnemy) {
        owner->AttackToEnemy(struck);
      } else {
        continue;
      }
      Land();
      return;
    }
  }
  transform()->SetPosition(from + step);
  if (flown >= Lifetime) Land();
}

void Projectile::Land() {
  flying = false;
  Owner = nullptr;
  target = nullptr;
  gameObject()->SetActive(false);
}
