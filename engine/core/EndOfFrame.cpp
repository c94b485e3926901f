/*
 * Suspends a routine by queueing its record with its own scheduler for the frame's end.
 */
#include "engine/core/EndOfFrame.h"

#include "engine/core/RoutineRecord.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

void EndOfFrame::await_suspend(Routine::Handle routine) const {
  RoutineRecord& record = RoutineRecord::Of(routine);
  record.scheduler->WaitEndOfFrame(record);
}

}  // namespace engine
