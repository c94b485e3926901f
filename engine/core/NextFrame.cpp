/*
 * Finds the record behind the suspended routine and has its own scheduler resume it next frame.
 */
#include "engine/core/NextFrame.h"

#include "engine/core/RoutineRecord.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

void NextFrame::await_suspend(Routine::Handle routine) const {
  RoutineRecord& record = RoutineRecord::Of(routine);
  record.scheduler->WaitNextFrame(record);
}

}  // namespace engine
