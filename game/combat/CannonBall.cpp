#include "game/combat/CannonBall.h"

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"
#include "game/combat/Cannon.h"
#include "game/combat/EnemyController.h"
#include "game/foundation/DelayController.h"
#include "game/foundation/GameController.h"

THORNVALE_COMPONENT(CannonBall);

void CannonBall::Awake() {
  if (GameController* hub = GameController::OfScene()) {
    invasion = hub->enemyControl;
    citizens = hub->citizControl;
  }
}

void CannonBall::OnEnable() {
  landed = false;
  if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = false;
}

void CannonBall::OnTriggerEnter(engine::Collider* other) {
  if (!other || other->gameObject()->tag() != "Floor" || landed) return;
  // Held where it first meets the ground until it goes back: falling on, it would leave the reach of
  // the units by the landing point during the damage pass, and touch the ground again. One blast a shot.
  landed = true;
  if (auto* body = GetComponent<engine::Rigidbody>()) {
    body->velocity = engine::Vector3::zero();
    body->isKinematic = true;
  }
  StartCoroutine(Blast());
}

engine::Routine CannonBall::Blast() {
  engine::GameObject* effect = cannon && cannon->explosionParticles ? cannon->explosionParticles.get() : nullptr;
  if (effect) {
    effect->transform()->SetPosition(transform()->position() + engine::Vector3{0, 2, 0});
    effect->SetActive(true);
  }
  StartCoroutine(DamagePass());
  co_await DelayController::WaitTenSeconds;
  if (cannon && cannon->explosionParticles) cannon->explosionParticles->SetActive(false);
  gameObject()->SetActive(false);
}

engine::Routine CannonBall::DamagePass() {
  // The lists as they were when the pass began: a kill leaves the wave's list, and walking it live
  // would pass over the unit after each one killed.
  std::vector<engine::Ref<Character>> enemies;
  if (invasion) enemies = invasion->enemyList;
  std::vector<engine::Ref<CitizenStats>> people;
  if (citizens) people = citizens->citizenList;
  int checked = 0;
  auto pace = [&checked] { return ++checked >= 11 && (checked - 11) % 10 == 0; };
  for (const engine::Ref<Character>& enemy : enemies) {
    if (enemy && enemy->gameObject()->activeInHierarchy() && enemy->HP() > 0 &&
        engine::Vector3::Distance(enemy->transform()->position(), transform()->position()) <= EnemyReach)
      enemy->GetHit(Damage);
    if (pace()) co_await engine::NextFrame{};
  }
  for (const engine::Ref<CitizenStats>& citizen : people) {
    if (citizen && citizen->gameObject()->activeInHierarchy() && citizen->HP() > 0 &&
        engine::Vector3::Distance(citizen->transform()->position(), transform()->position()) <= CitizenReach)
      citizen->GetHit(Damage);
    if (pace()) co_await engine::NextFrame{};
  }
}
