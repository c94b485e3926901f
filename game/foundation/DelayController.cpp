/*
 * Builds the wait of one fixed step on the first call and returns that same object from then on.
 */
#include "game/foundation/DelayController.h"

#include "engine/core/Time.h"

const engine::WaitForSeconds& DelayController::WaitFixedDeltaTime() {
  static const engine::WaitForSeconds wait{engine::Time::fixedDeltaTime()};
  return wait;
}
