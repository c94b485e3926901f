/*
 * Compares the minutes since spare time began with the citizen's interval, and fails without a
 * citizen.
 */
#include "game/citizens/SpareTimeWindow.h"

#include "engine/behaviour/TaskRegistration.h"
#include "game/citizens/CitizenStats.h"
#include "game/citizens/ShiftClock.h"

THORNVALE_TASK(SpareTimeWindow, behave_citizen);

using engine::TaskStatus::Failure;
using engine::TaskStatus::Success;

engine::TaskStatus SpareTimeWindow::OnUpdate() {
  CitizenStats* c = behave_citizen.get();
  // With an interval of 20, minute 19 succeeds and minute 20 fails.
  return c && ShiftClock::MinutesSince(c->startSpareTime) < c->spareTimeInterval ? Success : Failure;
}
