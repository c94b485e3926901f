/*
 * Answers Failure on every update, whatever behave_citizen holds; the cast to void merely marks
 * the field as used.
 */
#include "game/citizens/AutoMove.h"

#include "engine/behaviour/TaskRegistration.h"
#include "game/citizens/Character.h"

THORNVALE_TASK(AutoMove, behave_citizen);

using engine::TaskStatus::Failure;
using engine::TaskStatus::Success;

engine::TaskStatus AutoMove::OnUpdate() {
  (void)behave_citizen;
  return Failure;
}
