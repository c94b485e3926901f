/*
 * Ends a citizen's shift when its working minutes are up, taking it out of the building and
 * starting its spare-time tree; until then each tick returns Failure and changes nothing.
 */
#include "game/citizens/WorkTimeShift.h"

#include "engine/behaviour/BehaviourTree.h"
#include "engine/behaviour/TaskRegistration.h"
#include "engine/core/Log.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"
#include "game/citizens/ShiftClock.h"

THORNVALE_TASK(WorkTimeShift, behave_citizen);

using engine::TaskStatus::Failure;
using engine::TaskStatus::Success;

engine::TaskStatus WorkTimeShift::OnUpdate() {
  CitizenStats* c = behave_citizen.get();
  if (!c) return Failure;
  if (ShiftClock::MinutesSince(c->startWorkingTime) < c->workingTimeInterval) return Failure;
  engine::Log::Debug("Citizen {} ends its shift at building {}", c->Id(), c->WorkBuilding());
  if (c->Working())
    if (CitizenController* roster = c->roster()) roster->SingleCitizenExitBuilding(c);
  c->autoMoving = true;
  // Stamped before the spare-time tree is enabled below, so that the tree cannot start on the time
  // of an earlier break.
  c->startSpareTime = ShiftClock::Now();
  c->SetWorking(false);
  if (c->spareBehavoiur) c->spareBehavoiur->EnableBehavior();
  return Success;
}
