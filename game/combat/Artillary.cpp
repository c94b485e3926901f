/*
 * Runs a siege weapon from choosing a target to launching at it. Every ten seconds TargetingPass
 * either shoots at the kept target or looks for a new one. A shot starts as an animation and a
 * payment in TriggerShot; the animation's event then calls FireWeapon, which fetches a projectile
 * from the pool, and WeaponForce computes its speed and sends it off. The target can go between
 * these steps, so it is tested again on the way.
 */
#include "game/combat/Artillary.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Facing.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/assets/PoolingSystem.h"
#include "game/citizens/Character.h"
#include "game/citizens/CitizenController.h"
#include "game/combat/ArtillaryProjectile.h"
#include "game/combat/EnemyController.h"
#include "game/foundation/DelayController.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/KingdomController.h"

THORNVALE_COMPONENT(Artillary, ammo, projectileSpawnPosition, Ballista, Catapult, Trebuchet, Cannon, PigLauncher,
                    FireLauncher, WeaponDistance, LaunchAngle);

// The flags are read in this order and the first one set wins; with none of them set the weapon is
// a ballista, whose own flag is not consulted.
ArtillaryRules::Kind Artillary::kind() const {
  using K = ArtillaryRules::Kind;
  if (Catapult) return K::Catapult;
  if (Trebuchet) return K::Trebuchet;
  if (Cannon) return K::Cannon;
  if (PigLauncher) return K::PigLauncher;
  if (FireLauncher) return K::FireLauncher;
  return K::Ballista;
}

void Artillary::Awake() {
  if (GameController* hub = GameController::OfScene()) {
    kingdom = hub->kingdomControl;
    invasion = hub->enemyControl;
    citizens = hub->citizControl;
  }
}

void Artillary::Start() {
  // A pool set beforehand is kept; otherwise the one on this object serves.
  if (!ammo) ammo = GetComponent<PoolingSystem>();
  myAnimator = GetComponent<engine::Animator>();
  if (myAnimator) myAnimator->SetEventHandler("FireWeapon", [this](float) { FireWeapon(); });
  StartCoroutine("WaitTenSeconds", Targeting());
}

engine::Routine Artillary::Targeting() {
  for (;;) {
    TargetingPass();
    co_await DelayController::WaitTenSeconds;
  }
}

Character* Artillary::TargetUnit() const {
  return target ? target->GetComponent<Character>() : nullptr;
}

// Also leaves the measured distance in auxDistance. A target without a Character skips the
// hit-point test and is judged by activity and distance alone.
bool Artillary::TargetValid() {
  if (!target || !target->activeInHierarchy()) return false;
  // A unit that died while kept is no target, though its figure still stands.
  if (const Character* unit = TargetUnit(); unit && unit->HP() <= 0) return false;
  auxDistance = engine::Vector3::Distance(target->transform()->position(), transform()->position());
  return ArtillaryRules::InBand(auxDistance, WeaponDistance);
}

void Artillary::TargetingPass() {
  KingdomController* stock = kingdom.get();
  EnemyController* wave = invasion.get();
  if (!stock || !wave) return;
  // A null count, like too little ammunition, ends the pass before any target is looked at, so a
  // kept target stays kept.
  const int* held = stock->ledger.Count(ArtillaryRules::ShotOf(kind()).field);
  if (!held || !ArtillaryRules::HasAmmunition(kind(), *held)) return;
  if (!wave->kingdomUnderAttack) return;
  if (citizens && citizens->budget.yieldAIBehaviourCalls) return;
  // One pass does one thing: a target found further down is not shot at until the next pass, ten
  // seconds later, if it is still valid then.
  if (TargetValid()) {
    engine::Transform* turning = transform()->parent() ? transform()->parent() : transform();
    // The weapon's own height is added to the target's: at height 2, with the target at 0, the
    // look goes to height 2 and stays level.
    engine::LookAt(*turning, target->transform()->position() + engine::Vector3::up() * transform()->position().y);
    TriggerShot();
    return;
  }
  // Both are cleared together, so that the agent of a former target is not paired with a new one.
  target = nullptr;
  agenttarget = nullptr;
  const engine::Vector3 here = transform()->position();
  // Takes the first living enemy within the band in list order, not the nearest.
  for (const engine::Ref<Character>& enemy : wave->enemyList) {
    if (!enemy || !enemy->gameObject()->activeInHierarchy() || enemy->HP() <= 0) continue;
    auxDistance = engine::Vector3::Distance(enemy->transform()->position(), here);
    if (!ArtillaryRules::InBand(auxDistance, WeaponDistance)) continue;
    target = engine::Ref<engine::GameObject>(enemy->gameObject());
    agenttarget = enemy->agent;
    return;
  }
}

// The cost is paid as the animation starts, before any projectile exists; a launch called off
// later gives nothing back.
void Artillary::TriggerShot() {
  if (myAnimator) myAnimator->SetTrigger("Shoot");
  const ArtillaryRules::Shot& shot = ArtillaryRules::ShotOf(kind());
  if (kingdom) kingdom->SpendResource(shot.field, shot.cost, false);
}

void Artillary::FireWeapon() {
  if (!target || !ammo) return;
  const ArtillaryRules::Shot& shot = ArtillaryRules::ShotOf(kind());
  // The pool may deliver after this call has returned, so the callback holds a Ref and looks the
  // weapon up again instead of capturing this.
  engine::Ref<Artillary> self(this);
  auto launch = [self](engine::GameObject* made) {
    if (!made) return;
    Artillary* weapon = self.get();
    // The target went while the pool made the projectile: nothing is launched.
    if (!weapon || !weapon->TargetValid()) {
      made->SetActive(false);
      return;
    }
    weapon->projectile = engine::Ref<engine::GameObject>(made);
    const ArtillaryRules::Shot& kindShot = ArtillaryRules::ShotOf(weapon->kind());
    // A kind whose angle is 0 keeps the LaunchAngle set on the component.
    if (kindShot.angle > 0.0f) weapon->LaunchAngle = kindShot.angle;
    // Off until WeaponForce switches it on 1.5 s after the launch, so that the projectile does not
    // collide at its spawn point.
    if (auto* own = made->GetComponent<engine::Collider>()) own->SetEnabled(false);
    const engine::GameObject* spawn = weapon->projectileSpawnPosition.get();
    made->transform()->SetPosition(spawn ? spawn->transform()->position() : weapon->transform()->position());
    weapon->StartCoroutine(weapon->WeaponForce());
  };
  // The cannon's projectile is asked for at the muzzle straight away; the other kinds are placed
  // only in the callback, which sets the position for all of them.
  if (kind() == ArtillaryRules::Kind::Cannon) {
    const engine::GameObject* spawn = projectileSpawnPosition.get();
    ammo->InstantiateAPS(shot.projectile, spawn ? spawn->transform()->position() : transform()->position(),
                         engine::Quaternion::identity(), launch);
  } else {
    ammo->InstantiateAPS(shot.projectile, launch);
  }
}

engine::Routine Artillary::WeaponForce() {
  // A local copy, because the next launch overwrites the member while this routine may still be
  // waiting.
  engine::Ref<engine::GameObject> shot = projectile;
  Character* unit = TargetUnit();
  if (!shot || !target) co_return;
  ArtillaryRules::Aim aim;
  aim.target = target->transform()->position();
  aim.targetForward = target->transform()->forward();
  const engine::NavAgent* own = unit ? unit->agent.get() : nullptr;
  aim.hasPath = own && own->hasPath();
  aim.targetReached = unit && unit->TargetReached();
  if (own) aim.pathEnd = own->pathEndPosition();
  // The agent noted when the target was chosen supplies the path corners; without one, the
  // target's own position stands in and the corners stay empty.
  if (const engine::NavAgent* chosen = agenttarget.get()) {
    aim.corners = chosen->path().corners;
    aim.agentPosition = chosen->transform()->position();
  } else {
    aim.agentPosition = aim.target;
  }
  targetXZPos = ArtillaryRules::AimPoint(aim);

  const engine::Vector3 here = transform()->position();
  // The weapon's height is left out of the distance and enters through dy instead: a weapon at
  // height 4 and a target at 1 give dy = -3.
  const float d = engine::Vector3::Distance({here.x, 0.0f, here.z}, targetXZPos);
  const float dy = aim.target.y - here.y;
  const std::optional<float> v = ArtillaryRules::LaunchSpeed(d, dy, LaunchAngle, engine::Physics::gravity.y);
  if (!v) {
    // No speed reaches a target that high: the projectile goes back, the target and the spending stay.
    shot->SetActive(false);
    co_return;
  }
  // The speed is split in the weapon's local axes and then turned into the world, so the heading
  // comes from the turn made in TargetingPass.
  const engine::Vector3 velocity = transform()->TransformDirection(ArtillaryRules::LocalVelocity(*v, LaunchAngle));
  if (auto* body = shot->GetComponent<engine::Rigidbody>()) body->velocity = velocity;
  damageUpdated = true;
  if (auto* flying = shot->GetComponent<ArtillaryProjectile>()) {
    flying->projectileDamage = ArtillaryRules::ShotOf(kind()).damage;
    // Gets the same velocity as the body, so both start from one value.
    flying->SetTarget(target.get(), velocity);
  }
  co_await DelayController::WaitOnePointFiveSeconds;
  // The projectile may have been switched off during the wait; its collider then stays disabled.
  if (shot && shot->activeInHierarchy())
    if (auto* own = shot->GetComponent<engine::Collider>()) own->SetEnabled(true);
}
