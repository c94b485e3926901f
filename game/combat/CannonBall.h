#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Collider;
}
class Cannon;
class CitizenController;
class EnemyController;

// The cannon's ball: where it first meets the ground it is held, bursts, and hurts every enemy within
// 4.1 and every citizen within 7 (30 each), the checks spread over frames; 10 s later it is back in
// its pool.
class CannonBall : public engine::Component {
 public:
  // The cannon that threw it, whose blast effect it shows.
  engine::Ref<Cannon> cannon;

  static constexpr float EnemyReach = 4.1f;
  static constexpr float CitizenReach = 7.0f;
  static constexpr int Damage = 30;

  void Awake() override;
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider* other) override;
  engine::Routine Blast();
  engine::Routine DamagePass();

 private:
  engine::Ref<EnemyController> invasion;
  engine::Ref<CitizenController> citizens;
  bool landed = false;
};
