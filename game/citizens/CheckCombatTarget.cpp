/*
 * Decides whether a unit may go on to fight. A missing or dead target starts a new search and
 * fails this update, so whatever is found is judged on the next one. Enemies also give up targets
 * that went indoors, while citizens without combatAttitude are sent to work or shelter unless the
 * player controls them.
 */
#include "game/citizens/CheckCombatTarget.h"

#include "engine/behaviour/TaskRegistration.h"
#include "game/citizens/Character.h"
#include "game/citizens/CitizenController.h"

THORNVALE_TASK(CheckCombatTarget, behave_citizen);

using engine::TaskStatus::Failure;
using engine::TaskStatus::Success;

engine::TaskStatus CheckCombatTarget::OnUpdate() {
  Character* u = behave_citizen.get();
  if (!u) return Failure;
  const Character* target = u->combat_target.get();
  if (!target || target->Dead()) {
    u->GetCombatTarget();
    return Failure;
  }
  if (u->isEnemy) {
    if (u->SelectingTarget) return Success;
    if (target->Working() || target->Sheltering()) {
      u->GetCombatTarget();
      return Failure;
    }
    return Success;
  }
  if (u->combatAttitude) return Success;
  CitizenController* roster = u->roster();
  if (!roster || u->playerControl) return Failure;
  if (u->WorkBuilding() >= 1) {
    if (!u->Working() && !u->GoingToWork) roster->CitizenGoToWork(u);
  } else if (!u->GoingToShelter) {
    roster->CitizenGoToShelter(u);
  }
  return Failure;
}
