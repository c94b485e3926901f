#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

namespace engine {
class Collider;
class GameObject;
class MeshRenderer;
class Rigidbody;
class SphereCollider;
}  // namespace engine
class Character;
class EnemyController;

// A siege weapon's projectile: it flies as it was launched, hurts the units it touches and those its
// blast sphere takes in (enemies 40, the player's own 10 on the hardest difficulty), is held where it
// first touched anything and goes back to its pool 0.2 s later, bursting into its explosion effect.
class ArtillaryProjectile : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody> rigid;
  engine::Ref<engine::MeshRenderer> renderer;
  engine::Ref<engine::SphereCollider> ExplosionCollider;
  engine::Ref<engine::GameObject> explosionParticles;
  bool Pig = false;
  bool Fireball = false;
  bool hasExplosion = true;
  bool friendlyFire = false;
  bool groundImpact = false;
  bool ExplosionParticlesActive = false;
  engine::Vector3 currentVelocity{};
  engine::Ref<engine::GameObject> target;
  float originalDistance = 0.0f;
  engine::Ref<Character> damagetarget;
  int projectileDamage = 30;
  float RadiusAreaDamage = 1.0f;

  float OriginalDistance() const { return originalDistance; }
  int ProjectileDamage() const { return projectileDamage; }

  static constexpr int EnemyDamage = 40;
  static constexpr int FriendlyDamage = 10;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;

  void SetTarget(engine::GameObject* t, const engine::Vector3& velocity);

 private:
  engine::Routine Orientation();
  engine::Routine End();
  void Strike(Character& unit);
  engine::Ref<EnemyController> invasion;
};
