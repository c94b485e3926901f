/*
 * Stateless helpers that drive a unit's animator, nav agent and combat target during a fight. What
 * they change lives on the Character or in the references passed in, such as `waiting` and
 * `arrow`. An attack here only sets animator values and a trigger; the animation's events come
 * back through the hook given to WireHooks. The methods returning a Routine hold the unit by
 * reference across their waits, so the unit must outlive them.
 */
#include "game/combat/UnitCombat.h"

#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/behaviour/BehaviourTree.h"
#include "engine/core/GameObject.h"
#include "engine/core/NextFrame.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/navigation/NavAgent.h"
#include "game/assets/PoolingSystem.h"
#include "game/citizens/Character.h"
#include "game/citizens/CitizensAnimatorVariables.h"
#include "game/citizens/UnitAnimationHooks.h"
#include "game/combat/CombatRules.h"
#include "game/combat/FloatingTexts.h"
#include "game/combat/MountController.h"
#include "game/combat/Arrow.h"

namespace {
const CitizensAnimatorVariables& V() { return CitizensAnimatorVariables::Get(); }
}  // namespace

void UnitCombat::WireHooks(Character& unit, std::function<void(std::string_view, float)> hook) {
  engine::Animator* animator = unit.myanimator.get();
  if (!animator) return;
  // Each handler keeps its own copy of the hook and the name, so it stays valid after this call
  // returns and one hook can tell the events apart.
  for (const std::string& name : UnitAnimationHooks())
    animator->SetEventHandler(name, [hook, name](float value) { hook(name, value); });
}

engine::Vector3 UnitCombat::PositionOf(const Character* unit) {
  return unit && unit->transform() ? unit->transform()->position() : engine::Vector3{};
}

const engine::Transform* UnitCombat::TransformOf(const Character* unit) { return unit ? unit->transform() : nullptr; }

float UnitCombat::MountReach(const Character& unit) {
  // A rider whose mount stats are not set gains no reach either.
  if (!unit.Mounted || !unit.actualMountStats) return 0.0f;
  return MountController::MountCombatDistance(unit.actualMountStats->MountType);
}

void UnitCombat::Face(Character& unit, const engine::Vector3& point) {
  // While riding, the mount is what turns; the unit's own transform serves on foot or when no
  // mount is set.
  engine::Transform* self = unit.Mounted && unit.ActualMount ? unit.ActualMount->transform() : unit.transform();
  if (!self) return;
  const engine::Vector3 d = point - self->position();
  // A point straight above, below or at the unit gives no direction, so the rotation stays as it
  // was.
  if (d.x == 0.0f && d.z == 0.0f) return;
  // atan2(x, z) is the yaw from +z towards +x, turned from radians into degrees: d = (1, 0, 0)
  // gives 90 and (0, 0, -1) gives 180. Height is ignored, so the unit stays upright.
  self->SetRotation(engine::Quaternion::Euler(0.0f, std::atan2(d.x, d.z) * 57.2957795f, 0.0f));
}

void UnitCombat::TurnOn(Character& target, Character& attacker) {
  if (target.TargetReached() || target.Attacking() || target.playerControl) return;
  // The attacker is stored before the behaviour tree is enabled, so the target is in place when
  // the tree starts.
  target.combat_target = engine::Ref<Character>(&attacker);
  if (target.combatBehavoiur && !target.combatBehavoiur->IsBehaviorEnabled()) target.combatBehavoiur->EnableBehavior();
}

void UnitCombat::Strike(Character& unit) {
  const float r = engine::Random::value();
  if (!unit.myanimator) return;
  // The variant is set before the trigger so the attack starts with it. A draw of exactly 0.4
  // still gives 0, and exactly 0.6 gives 1.
  unit.myanimator->SetFloat(V().One_Hand_Attack, r <= 0.4f ? 0.0f : r < 0.6f ? 0.5f : 1.0f);
  unit.myanimator->SetTrigger(V().Attack);
}

engine::Routine UnitCombat::BowAttack(Character& unit) {
  if (unit.combat_target) Face(unit, PositionOf(unit.combat_target.get()));
  // A rider skips this wait. On foot it has no time limit: it lasts while Run stays set and ends
  // early if the animator goes.
  if (!unit.Mounted)
    while (unit.myanimator && unit.myanimator->GetBool(V().Run)) co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  if (unit.myanimator) unit.myanimator->SetTrigger(V().Attack);
}

engine::Routine UnitCombat::AttackCheck(Character& unit) {
  co_await engine::WaitForSeconds{0.1};
  unit.SetAttacking(true);
}

engine::Routine UnitCombat::WaitForNextAttack(Character& unit, bool& waiting) {
  // `waiting` stays true for the whole pause, so the caller can tell that one is already under
  // way. It must outlive the wait, like the unit.
  waiting = true;
  co_await engine::WaitForSeconds{1.5};
  unit.SetAttacking(false);
  waiting = false;
}

void UnitCombat::AgentResumeByAnimation(Character& unit, bool unitsPaused) {
  engine::NavAgent* agent = unit.agent.get();
  if (unit.HP() <= 0 || unitsPaused || !agent || !agent->enabled()) return;
  agent->SetStopped(false);
  // Within combat distance, or mounted, the agent is released but Run is left alone. With a
  // Combat_Distance of 2, a remaining distance of 5 starts the run.
  if (agent->remainingDistance() > unit.unit.Combat_Distance && !unit.Mounted) {
    if (unit.myanimator) unit.myanimator->SetBool(V().Run, true);
    unit.running = true;
  }
}

void UnitCombat::AgentStopedByAnimation(Character& unit) {
  // Only the agent is halted; Run and `running` keep their values.
  if (unit.agent && unit.agent->enabled() && unit.agent->isOnNavMesh()) unit.agent->SetStopped(true);
}

void UnitCombat::ShowWeapon(Character& unit, bool shown) {
  if (unit.weapon) unit.weapon->SetActive(shown);
  if (unit.shield) unit.shield->SetActive(shown);
  if (unit.myanimator) unit.myanimator->SetBool(V().DrawnWeapon, shown);
}

engine::Routine UnitCombat::SkillAnimation(Character& unit, float type) {
  // The type is set a frame before the trigger, so the animator already holds it when the skill
  // begins. SkillActive then stays true until EndSkill.
  if (unit.myanimator) unit.myanimator->SetFloat(V().SkillType, type);
  co_await engine::NextFrame{};
  if (unit.myanimator) {
    unit.myanimator->SetTrigger(V().Skill);
    unit.myanimator->SetBool(V().SkillActive, true);
  }
}

void UnitCombat::EndSkill(Character& unit) {
  if (unit.myanimator) unit.myanimator->SetBool(V().SkillActive, false);
}

void UnitCombat::ArrowShot(Character& unit, PoolingSystem* quiver, engine::Ref<engine::GameObject>& arrow) {
  // Without a target or a quiver nothing is shot, and `arrow` keeps the projectile from before.
  if (!unit.combat_target || !quiver) return;
  engine::Transform* muzzle = unit.weapon && unit.weapon->transform()->childCount() > 0
                                  ? unit.weapon->transform()->GetChild(0)
                                  : unit.transform();
  engine::Ref<Character> shooter(&unit);
  // The target is captured now, so a later change of combat_target does not redirect this shot.
  // Both references are checked again inside the callback, since either unit may be gone by then.
  engine::Ref<Character> aimed = unit.combat_target;
  engine::GameObject* shot = quiver->InstantiateAPS(
      unit.WeaponType == 2 ? "Arrow" : "Fireball", muzzle->position(), muzzle->rotation(),
      [shooter, aimed](engine::GameObject* made) {
        auto* projectile = made ? made->GetComponent<Arrow>() : nullptr;
        if (!projectile || !shooter) return;
        projectile->Owner = shooter;
        projectile->target = nullptr;
        engine::Ref<engine::GameObject> at(aimed ? aimed->gameObject() : nullptr);
        // The made object's name, not the weapon type, picks the number handed to Shoot.
        projectile->StartCoroutine(
            projectile->Shoot(at, made->name().find("Arrow") != std::string::npos ? 0.65f : 0.3f));
      });
  if (shot) arrow = engine::Ref<engine::GameObject>(shot);
}

void UnitCombat::Splash(Character& attacker, Character* other, FloatingTexts* texts) {
  if (!other || other->HP() <= 0) return;
  const CombatRules::Roll roll = CombatRules::Splash(attacker.unit, other->unit);
  if (roll.outcome == CombatRules::Outcome::Miss) {
    if (texts) texts->Show("MISS", "Miss", TransformOf(other));
    return;
  }
  // The number is shown before GetHit changes the target.
  if (texts) texts->DamageNumbers(std::to_string(roll.damage), TransformOf(other));
  other->GetHit(roll.damage);
}
