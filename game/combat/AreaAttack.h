#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/combat/CombatRules.h"

namespace engine {
class Collider;
}
class Character;
class EnemyController;

// A short-lived strike area (a melee sweep, a boss's or a mount's skill): for 0.5 s after it is
// switched on, every unit of the other side that enters it is struck by its owner's area roll.
class AreaAttack : public engine::Component {
 public:
  engine::Ref<Character> AttackOwner;
  engine::Ref<Character> currentTarget;
  // The draws of the roll; the game's random source when unset.
  CombatRules::RandomRange range;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider* other) override;

  // Strikes `unit` as the area does.
  void Strike(Character& unit);

 private:
  engine::Routine Close();
  // The unit of the parent object, when no owner was set.
  void TakeOwner();
  engine::Ref<EnemyController> invasion;
};
