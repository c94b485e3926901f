/*
 * Starts a blow when the unit is fighting and free to strike, and otherwise looks for another
 * target if the present one is of no use.
 */
#include "game/citizens/Fight.h"

#include "engine/animation/Animator.h"
#include "engine/behaviour/TaskRegistration.h"
#include "game/citizens/Character.h"
#include "game/citizens/CitizensAnimatorVariables.h"

THORNVALE_TASK(Fight, behave_citizen);

using engine::TaskStatus::Failure;
using engine::TaskStatus::Success;

engine::TaskStatus Fight::OnUpdate() {
  Character* u = behave_citizen.get();
  if (!u) return Failure;
  if (u->Fighting && !u->Attacking()) {
    if (!u->TargetReached()) u->SetTargetReached(true);
    if (u->myanimator) u->myanimator->SetBool(CitizensAnimatorVariables::Get().Run, false);
    u->running = false;
    u->Attack();
    return Success;
  }
  // A target inside its work or shelter is out of the fight, so another is sought; the blow waits
  // for a later update.
  const Character* target = u->combat_target.get();
  if (!target || target->Working() || target->Sheltering()) u->GetCombatTarget();
  return Failure;
}
