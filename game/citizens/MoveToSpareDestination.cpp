/*
 * Starts a spare-time walk and marks it on the citizen; while autoPath is set, a repeated update
 * sends nobody again.
 */
#include "game/citizens/MoveToSpareDestination.h"

#include "engine/behaviour/TaskRegistration.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"

THORNVALE_TASK(MoveToSpareDestination, behave_citizen);

using engine::TaskStatus::Failure;
using engine::TaskStatus::Success;

engine::TaskStatus MoveToSpareDestination::OnUpdate() {
  CitizenStats* c = behave_citizen.get();
  CitizenController* roster = c ? c->roster() : nullptr;
  if (!c || !roster || c->autoPath) return Success;
  // The zero vector stands for no spot chosen yet.
  if (c->autoDestination == engine::Vector3{}) c->autoDestination = roster->spare.SelectRandomSpareDestination(*c);
  roster->CitizenToDestination(c, c->autoDestination);
  // Set after the sending, which clears autoMoving.
  c->autoMoving = c->autoPath = true;
  return Success;
}
