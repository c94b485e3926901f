/*
 * Suspends the awaiting routine by handing its record and the duration to its scheduler's
 * game-time wait.
 */
#include "engine/core/WaitForSeconds.h"

#include "engine/core/RoutineRecord.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

void WaitForSeconds::await_suspend(Routine::Handle routine) const {
  RoutineRecord& record = RoutineRecord::Of(routine);
  record.scheduler->WaitGameTime(record, seconds);
}

}  // namespace engine
