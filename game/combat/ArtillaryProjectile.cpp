/*
 * Carries one siege shot from launch to its return to the pool. SetTarget records the launch and
 * starts the turning loop, while the rigid body does the flying; the first solid contact freezes
 * the body, may switch on the blast sphere and starts End. Units met by the body or by the sphere
 * both come through OnTriggerEnter to Strike, so contacts can still deal damage after the flight
 * has stopped. Because objects are reused, OnEnable clears the marks of the previous flight.
 */
#include "game/combat/ArtillaryProjectile.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Facing.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/NextFrame.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/assets/ParticleManager.h"
#include "game/citizens/Character.h"
#include "game/combat/EnemyController.h"
#include "game/combat/UnitCombat.h"
#include "game/foundation/DelayController.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/GameOptions.h"

THORNVALE_COMPONENT(ArtillaryProjectile, ExplosionCollider, Pig, Fireball, hasExplosion, projectileDamage,
                    RadiusAreaDamage);

void ArtillaryProjectile::Awake() {
  if (GameController* hub = GameController::OfScene()) invasion = hub->enemyControl;
}

void ArtillaryProjectile::Start() {
  rigid = GetComponent<engine::Rigidbody>();
  renderer = GetComponentInChildren<engine::MeshRenderer>();
  // Taken once: a pooled projectile keeps the difficulty it first started under.
  GameController* hub = GameController::OfScene();
  const GameOptions* options = hub ? hub->gameOptions.get() : nullptr;
  friendlyFire = options && options->Difficulty_ == "HARD";
}

void ArtillaryProjectile::OnEnable() {
  groundImpact = false;
  ExplosionParticlesActive = false;
  // The last landing left the body kinematic, and a launch could not move it in that state. It is
  // looked up afresh because rigid stays unset until Start has run.
  if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = false;
}

void ArtillaryProjectile::Update() {
  // A shot that fell past the ground without touching it goes back with no burst and no wait.
  if (transform()->position().y < -1.0f) gameObject()->SetActive(false);
}

void ArtillaryProjectile::SetTarget(engine::GameObject* t, const engine::Vector3& velocity) {
  target = engine::Ref<engine::GameObject>(t);
  currentVelocity = velocity;
  // Measured from where the projectile stands now, so it must be placed before this call. A null
  // target gives 0.
  originalDistance = t ? engine::Vector3::Distance(transform()->position(), t->transform()->position()) : 0.0f;
  StartCoroutine(Orientation());
}

engine::Routine ArtillaryProjectile::Orientation() {
  co_await engine::NextFrame{};
  for (;;) {
    // A body at rest has no direction to face, so the last one is kept.
    if (rigid && rigid->velocity.sqrMagnitude() > 0.0f)
      engine::LookAt(*transform(), transform()->position() + rigid->velocity);
    co_await DelayController::WaitPoint1s;
  }
}

void ArtillaryProjectile::Strike(Character& unit) {
  EnemyController* wave = invasion.get();
  damagetarget = engine::Ref<Character>(&unit);
  // Own people hit below HARD give 0 and leave before a number is shown or GetHit runs.
  const int damage = unit.isEnemy ? EnemyDamage : friendlyFire ? FriendlyDamage : 0;
  if (damage == 0) return;
  if (wave) wave->floatingTexts.DamageNumbers(std::to_string(damage), UnitCombat::TransformOf(&unit));
  unit.GetHit(damage);
}

void ArtillaryProjectile::OnTriggerEnter(engine::Collider* other) {
  // Only solid things stop it: the map's volumes (the camera's bounds, water, placement areas) are
  // triggers it flies through.
  if (!other || other->isTrigger) return;
  const std::string& tag = other->gameObject()->tag();
  // Other solid things still end the flight below, but they do not switch the sphere on.
  if (tag == "Floor" || tag == "Citizen" || tag == "Building") {
    if (ExplosionCollider) ExplosionCollider->SetEnabled(true);
    if (tag == "Floor") groundImpact = true;
    if (tag == "Citizen")
      if (Character* unit = other->GetComponent<Character>()) Strike(*unit);
  }
  // One End per flight: the sphere's later contacts reach this point too.
  if (!ExplosionParticlesActive) {
    ExplosionParticlesActive = true;
    // Held where it first touched: the blast sphere covers the landing point for the whole end.
    if (rigid) {
      rigid->velocity = engine::Vector3::zero();
      rigid->isKinematic = true;
    }
    StartCoroutine(End());
  }
}

engine::Routine ArtillaryProjectile::End() {
  const bool seen = !renderer || renderer->isVisible();
  GameController* hub = GameController::OfScene();
  ParticleManager* effects = hub ? hub->particleManager.get() : nullptr;
  if (hasExplosion && seen && effects) {
    const char* name = Pig ? "PigArtillaryExplosion" : Fireball ? "FireballArtillaryExplosion" : "ArtillaryExplosion";
    if (engine::GameObject* blast = effects->GetParticles(name)) {
      explosionParticles = engine::Ref<engine::GameObject>(blast);
      const engine::Vector3 at = transform()->position();
      blast->transform()->SetRotation(engine::Quaternion::Euler(-90, 0, 0));
      blast->transform()->SetPosition({at.x, groundImpact ? 0.5f : at.y, at.z});
    }
  }
  co_await DelayController::WaitPoint2s;
  // Switched off before the object is put away, since OnEnable does not do it and the next flight
  // would start with a live blast.
  if (ExplosionCollider) ExplosionCollider->SetEnabled(false);
  ExplosionParticlesActive = false;
  gameObject()->SetActive(false);
}
