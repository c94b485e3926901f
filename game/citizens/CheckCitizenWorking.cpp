/*
 * Tells whether a citizen is busy at its workplace; a missing citizen fails the test like one that
 * is idle.
 */
#include "game/citizens/CheckCitizenWorking.h"

#include "engine/behaviour/TaskRegistration.h"
#include "game/citizens/CitizenStats.h"

THORNVALE_TASK(CheckCitizenWorking, behave_citizen);

using engine::TaskStatus::Failure;
using engine::TaskStatus::Success;

engine::TaskStatus CheckCitizenWorking::OnUpdate() {
  const CitizenStats* c = behave_citizen.get();
  return c && c->Working() && c->WorkBuilding() != 0 && !c->Fighting ? Success : Failure;
}
