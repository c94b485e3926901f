#pragma once

#include "engine/core/Ref.h"
#include "game/combat/BossSkills.h"
#include "game/combat/EnemyStats.h"

namespace engine {
class GameObject;
}

// A boss: an enemy unit that uses a skill when a hit takes it below 70 % of its maximum hit points
// and again below 30 %: a skill object of its own shown (an area strike, summon points as its
// children) or its mount's skill. Every hit refreshes the boss bar.
class BossStats : public EnemyStats {
 public:
  engine::Ref<engine::GameObject> Skill1;
  engine::Ref<engine::GameObject> Skill2;
  int previousHP = 0;
  bool skillActivation = false;

  void Awake() override;
  // The enemy's start-up, a mount child ridden, "SkillType" 1.
  void Start() override;
  void GetHit(int damage) override;
  // The skill "SkillType" chooses, by the boss's name; nothing once the boss has no hit points.
  void SkillActivation();

 private:
  void TriggerSkill();
  void Show(engine::GameObject* skill);
  void Use(const BossSkills::Skill& skill);
  engine::Ref<EnemyController> invasion;
};
