#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class EnemyController;

// A blast: each time it is switched on, every enemy within `blastArea` (every unit with
// `DamageAllies`) takes `DamageAmount`, once however many of its colliders the sphere takes in.
class ExplosionForce : public engine::Component {
 public:
  float blastArea = 10.0f;
  float blastForce = 20.0f;
  int DamageAmount = 15;
  bool DamageAllies = false;

  void Awake() override;
  void OnEnable() override;

 private:
  engine::Ref<EnemyController> invasion;
};
