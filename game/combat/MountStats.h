#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// A mount's numbers on its object: what it adds to its rider's combat, and its skill: "Skill" on its
// animator, whose clip opens the mount's strike area (`skillArea`, a child with an area attack).
class MountStats : public engine::Component {
 public:
  int CombatBonus = 0;
  engine::Ref<engine::GameObject> skillArea;

  void Start() override;
  void MountSkill();
  void EndSkill();

 private:
  engine::Ref<engine::Animator> animator;
};
