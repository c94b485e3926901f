/*
 * Reads the citizen's flags and changes none of them; a missing citizen fails before a flag is
 * read.
 */
#include "game/citizens/MoveSpareTime.h"

#include "engine/behaviour/TaskRegistration.h"
#include "game/citizens/CitizenStats.h"

THORNVALE_TASK(MoveSpareTime, behave_citizen);

using engine::TaskStatus::Failure;
using engine::TaskStatus::Success;

engine::TaskStatus MoveSpareTime::OnUpdate() {
  const CitizenStats* c = behave_citizen.get();
  return c && !c->Working() && c->autoMoving && !c->autoPath && !c->goingToSpareDestination ? Success : Failure;
}
