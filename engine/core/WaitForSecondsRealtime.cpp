/*
 * Suspends the awaiting routine by handing its record and the duration to its scheduler's
 * real-time wait.
 */
#include "engine/core/WaitForSecondsRealtime.h"

#include "engine/core/RoutineRecord.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

void WaitForSecondsRealtime::await_suspend(Routine::Handle routine) const {
  RoutineRecord& record = RoutineRecord::Of(routine);
  record.scheduler->WaitRealTime(record, seconds);
}

}  // namespace engine
