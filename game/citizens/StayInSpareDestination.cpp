/*
 * Runs one tick of a stay at a spare-time spot: Success while the citizen is there with minutes
 * left, Failure when it cannot stay or has just been sent on.
 */
#include "game/citizens/StayInSpareDestination.h"

#include "engine/behaviour/TaskRegistration.h"
#include "game/citizens/CitizenStats.h"
#include "game/citizens/ShiftClock.h"

THORNVALE_TASK(StayInSpareDestination, behave_citizen);

using engine::TaskStatus::Failure;
using engine::TaskStatus::Success;

engine::TaskStatus StayInSpareDestination::OnUpdate() {
  CitizenStats* c = behave_citizen.get();
  if (!c || !c->autoMoving) return Failure;
  // Compared squared, so no root is needed; exactly 1 unit away no longer counts as there.
  if ((c->transform()->position() - c->autoDestination).sqrMagnitude() >= 1.0f) return Failure;
  if (ShiftClock::MinutesSince(c->startSpareDestinationTime) < c->spareDestinationTimeInterval) {
    if (!c->playingAutoAnimation) c->PlaySpareAnimation();
    c->spareAnimationPlaying = true;
    return Success;
  }
  c->ChangeSpareDestination();
  return Failure;
}
