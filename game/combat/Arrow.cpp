/*
 * Flies a shot from launch to contact or timeout. Enabling starts the three-second lifetime, Shoot
 * aims and pushes the body, and OnTriggerEnter hands a hit to the owner, which works out the blow.
 * Each ending switches the object off instead of destroying it, so it can be enabled again.
 */
#include "game/combat/Arrow.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Facing.h"
#include "engine/core/GameObject.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/citizens/Character.h"
#include "game/foundation/DelayController.h"

THORNVALE_COMPONENT(Arrow);

void Arrow::Awake() { rg = GetComponent<engine::Rigidbody>(); }

void Arrow::OnEnable() { StartCoroutine(Lifetime()); }

engine::Routine Arrow::Lifetime() {
  co_await DelayController::WaitThreeSeconds;
  Stop();
}

void Arrow::Stop() {
  if (rg) rg->velocity = engine::Vector3::zero();
  gameObject()->SetActive(false);
}

engine::Routine Arrow::Shoot(engine::Ref<engine::GameObject> aimed, float impulse) {
  target = aimed;
  if (aimed) engine::LookAt(*transform(), aimed->transform()->position() + engine::Vector3{0, 1.5f, 0});
  // The push waits a frame after the turn, and the facing is read only then.
  co_await engine::NextFrame{};
  if (rg) rg->AddForce(transform()->forward() * impulse, engine::ForceMode::Impulse);
}

void Arrow::OnTriggerEnter(engine::Collider* other) {
  Character* owner = Owner.get();
  if (!owner || !other) return;
  const std::string& tag = other->gameObject()->tag();
  if (tag == "Citizen") {
    Character* unit = other->GetComponent<Character>();
    // A unit of the owner's own side is neither hit nor in the way: the arrow flies on.
    if (!unit || unit->isEnemy == owner->isEnemy) return;
    if (target && unit->gameObject() == target.get())
      owner->AttackResult();
    else
      owner->AttackToEnemy(unit);
    gameObject()->SetActive(false);
    return;
  }
  // Other tags leave the flight untouched.
  if (tag == "Floor" || tag == "Building" || tag == "Object_Obstacle") Stop();
}
