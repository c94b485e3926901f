#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}
class Character;
class FloatingTexts;
class PoolingSystem;

// What every fighting unit does the same way, citizen or enemy: the animation hooks handed to its
// animator, facing and turning on an attacker, the strike's trigger, the bow's wait, the cool-down,
// the shot and the stray hit of a projectile.
class UnitCombat {
 public:
  // Hands each of the units' animation hooks to the unit's animator, calling `hook` with its name.
  static void WireHooks(Character& unit, std::function<void(std::string_view, float)> hook);
  static engine::Vector3 PositionOf(const Character* unit);
  // The unit's transform (none without a unit): where texts over it rise from.
  static const engine::Transform* TransformOf(const Character* unit);
  // The reach a riding unit gains from its mount; 0 on foot.
  static float MountReach(const Character& unit);
  static void Face(Character& unit, const engine::Vector3& point);
  // The target turns on its attacker unless it is in reach of its own, attacking, or led by the player.
  static void TurnOn(Character& target, Character& attacker);
  // A melee strike: One_Hand_Attack from a draw in [0, 1] (0 to 0.4, 0.5 between, 1 from 0.6), then "Attack".
  static void Strike(Character& unit);
  // The bow: facing the target, the frames while it still runs, one frame more, then "Attack".
  static engine::Routine BowAttack(Character& unit);
  // 0.1 s, then attacking.
  static engine::Routine AttackCheck(Character& unit);
  // The pause between two attacks: 1.5 s.
  static engine::Routine WaitForNextAttack(Character& unit, bool& waiting);
  // The agent walks on unless the unit is dead or units stand; a far target makes it run.
  static void AgentResumeByAnimation(Character& unit, bool unitsPaused);
  static void AgentStopedByAnimation(Character& unit);
  static void ShowWeapon(Character& unit, bool shown);
  static engine::Routine SkillAnimation(Character& unit, float type);
  static void EndSkill(Character& unit);
  // An arrow (weapon type 2) or a fireball from the quiver at the weapon's tip, toward the target; the
  // one shot last is kept in `arrow`.
  static void ArrowShot(Character& unit, PoolingSystem* quiver, engine::Ref<engine::GameObject>& arrow);
  // A stray projectile of `attacker` strikes `other`: a fifth of the roll, shown and taken from 1, else "MISS".
  static void Splash(Character& attacker, Character* other, FloatingTexts* texts);
};
