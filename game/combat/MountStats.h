#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/combat/Mounts.h"

namespace engine {
class Animator;
class NavAgent;
}  // namespace engine

// One mount, on its object: its kind, what it adds to its rider's combat, whether it is lent, the points
// where the rider sits, looks and gets off, and its skill: "Skill" on its animator, whose clip opens the
// mount's strike area (`skillArea`, a child with an area attack). It walks on its own agent while ridden.
class MountStats : public engine::Component {
 public:
  // Copied from the stable's row when the stable loads; read nowhere else.
  std::string Name;
  Mounts MountType = Mounts::Horse;
  float speed = 0.0f;
  float Speed() const { return speed; }
  // Added to the rider's combat bonus while it rides.
  int CombatBonus = 10;
  // Lent to a unit.
  bool Used = false;
  bool Attacks = false;
  engine::Ref<engine::GameObject> RiderPos;
  engine::Ref<engine::GameObject> LookRiderPos;
  engine::Ref<engine::GameObject> DismountPos;
  engine::Ref<engine::NavAgent> agent;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> skillArea;

  void Start() override;
  // Its animation's skill and its end (animation events; a boss's skills).
  void MountSkill();
  void EndSkill();
};
