/*
 * Tells whether the unit can strike its target and keeps a running chase going. ChasingTarget and
 * TargetReached carry the state between updates: coming into reach clears the first and sets the
 * second.
 */
#include "game/citizens/ReachedCombatTarget.h"

#include "engine/behaviour/TaskRegistration.h"
#include "game/citizens/Character.h"
#include "engine/navigation/NavAgent.h"

THORNVALE_TASK(ReachedCombatTarget, behave_citizen);

using engine::TaskStatus::Failure;
using engine::TaskStatus::Success;

engine::TaskStatus ReachedCombatTarget::OnUpdate() {
  Character* u = behave_citizen.get();
  const Character* target = u ? u->combat_target.get() : nullptr;
  if (!target) return Failure;
  const float reach = u->unit.Combat_Distance;
  // Squared lengths spare the root: reach 2 and distance 1.5 compare as 2.25 <= 4, in reach.
  const bool inReach = (u->transform()->position() - target->transform()->position()).sqrMagnitude() <= reach * reach;
  engine::NavAgent* agent = u->agent.get();
  if (u->ChasingTarget) {
    if (inReach) {
      u->SetTargetReached(true);
      u->ChasingTarget = false;
      if (agent && agent->isOnNavMesh()) agent->ResetPath();
      return Success;
    }
    // Only an agent without a path is sent again, so a walk under way is not restarted at each
    // update.
    if (agent && !agent->hasPath() && agent->isOnNavMesh()) {
      agent->SetDestination(target->transform()->position());
      u->AutoStop();
    }
    return Failure;
  }
  if (!u->TargetReached()) return Failure;
  if (inReach) return Success;
  // The target has moved off: with both flags down this fails until one is set again.
  u->SetTargetReached(false);
  u->ChasingTarget = false;
  return Failure;
}
