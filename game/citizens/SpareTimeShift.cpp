/*
 * Ends a citizen's spare time by sending it to work through the roster, and fails while it fights
 * or its time still runs.
 */
#include "game/citizens/SpareTimeShift.h"

#include "engine/behaviour/TaskRegistration.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"
#include "game/citizens/ShiftClock.h"

THORNVALE_TASK(SpareTimeShift, behave_citizen);

using engine::TaskStatus::Failure;
using engine::TaskStatus::Success;

engine::TaskStatus SpareTimeShift::OnUpdate() {
  CitizenStats* c = behave_citizen.get();
  if (!c || c->Fighting) return Failure;
  if (ShiftClock::MinutesSince(c->startSpareTime) < c->spareTimeInterval) return Failure;
  // A citizen already working or on its way is not sent again.
  if (!c->Working() && c->WorkBuilding() != 0 && !c->GoingToWork)
    if (CitizenController* roster = c->roster()) roster->CitizenGoToWork(c);
  return Success;
}
