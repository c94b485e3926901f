#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/combat/ArtillaryRules.h"

namespace engine {
class Animator;
class GameObject;
class NavAgent;
}  // namespace engine
class Character;
class CitizenController;
class EnemyController;
class KingdomController;
class PoolingSystem;

// A defence tower's siege weapon: every 10 s during an invasion it keeps or chooses an enemy in its
// firing band, turns its parent toward it, pays the shot from the kingdom's stock and plays "Shoot",
// whose event launches a projectile from its pool at the speed that lands it at the enemy.
class Artillary : public engine::Component {
 public:
  engine::Ref<PoolingSystem> ammo;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::NavAgent> agenttarget;
  engine::Ref<engine::GameObject> projectile;
  engine::Ref<engine::GameObject> projectileSpawnPosition;
  engine::Ref<engine::Animator> myAnimator;
  bool Ballista = false;
  bool Catapult = false;
  bool Trebuchet = false;
  bool Cannon = false;
  bool PigLauncher = false;
  bool FireLauncher = false;
  float WeaponDistance = 70.0f;
  float LaunchAngle = 40.0f;
  engine::Vector3 targetXZPos{};
  float auxDistance = 0.0f;
  bool damageUpdated = false;

  // The kind its flag names (the ballista when none is set).
  ArtillaryRules::Kind kind() const;

  void Awake() override;
  void Start() override;

  // One pass of the targeting routine.
  void TargetingPass();
  // "Shoot", and the shot paid at once.
  void TriggerShot();
  // The animation's event: the projectile taken from the pool and launched.
  void FireWeapon();
  // The launch: aim point, speed and velocity; the projectile's collider on 1.5 s later.
  engine::Routine WeaponForce();

 private:
  engine::Routine Targeting();
  // A target that is set, active, alive and in the band.
  bool TargetValid();
  Character* TargetUnit() const;
  engine::Ref<KingdomController> kingdom;
  engine::Ref<EnemyController> invasion;
  engine::Ref<CitizenController> citizens;
};
