/*
 * Keeps a fighting unit's path pointed at its target, one decision per update. It succeeds when
 * there is nothing to chase or the path still serves, and fails when something is missing or when
 * the chase has just begun or been redirected.
 */
#include "game/citizens/ChaseCombatTarget.h"

#include "engine/behaviour/TaskRegistration.h"
#include "game/citizens/Character.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavAgent.h"
#include "game/citizens/CitizenController.h"

THORNVALE_TASK(ChaseCombatTarget, behave_citizen);

using engine::TaskStatus::Failure;
using engine::TaskStatus::Success;

engine::TaskStatus ChaseCombatTarget::OnUpdate() {
  Character* u = behave_citizen.get();
  if (!u) return Failure;
  if (!u->Fighting || u->Attacking() || u->TargetReached()) return Success;
  const Character* target = u->combat_target.get();
  CitizenController* roster = u->roster();
  if (!target || !roster) return Failure;
  const engine::Vector3 there = target->transform()->position();
  if (!u->playerControl) u->autoDestination = there;
  if (!u->ChasingTarget) {
    roster->CitizenToDestination(u, u->autoDestination);
    u->ChasingTarget = true;
    return Failure;
  }
  const float d = engine::Vector3::Distance(u->transform()->position(), there);
  // With a baseCombatRange of 2, a target nearer than 5 units gets a fresh path on each update.
  const float close = u->unit.baseCombatRange + 3.0f;
  if (d < close) {
    engine::Log::Debug("{}Seting new path for close targets", u->Name());
    roster->CitizenToDestination(u, there);
    return Success;
  }
  // At 60 units the path may end up to 40 from the target before it is replaced; at 20 units, only
  // 3.
  const float offBy = d > 50.0f ? 40.0f : 3.0f;
  const engine::NavAgent* agent = u->agent.get();
  if (agent && agent->hasPath() && engine::Vector3::Distance(agent->destination(), there) > offBy) {
    roster->CitizenToDestination(u, there);
    return Failure;
  }
  return Success;
}
