#pragma once

#include "engine/core/Routine.h"

class CitizenStats;
class EnemyController;

// How a citizen fights, on its own unit: alerted when a wave comes and calmed at its end, choosing the
// nearest live enemy, striking or shooting through its animations, rolling damage, taking hits (and
// fleeing below its threshold), healing, and growing its combat skill with every tenth kill; the
// lifetime counters go to its record. A citizen-kind unit marked as an enemy fights the same way.
class CitizenCombat {
 public:
  CitizenCombat(CitizenStats& unit, EnemyController* invasion) : self(unit), invasion(invasion) {}

  void Alert();
  void CalmDown();
  void ChangeAttitude();
  void GetCombatTarget();
  void Attack();
  void AttackResult();
  void AttackToEnemy(class Character* enemy);
  void Miss();
  void CheckCombatSkillProgress();
  void GetHit(int damage);
  void Heal(int amount);
  void EndAttack();
  void AgentResumeByAnimation();

 private:
  // Out of its building through the roster, seen and on the ground again.
  void ComeOut();
  // Counters count for a citizen of the player's with a record.
  bool Counts() const;
  CitizenStats& self;
  EnemyController* invasion;
};
