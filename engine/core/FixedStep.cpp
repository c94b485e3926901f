/*
 * Hands the suspended routine to the scheduler held in its own record, which takes over the
 * waiting.
 */
#include "engine/core/FixedStep.h"

#include "engine/core/RoutineRecord.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

void FixedStep::await_suspend(Routine::Handle routine) const {
  RoutineRecord& record = RoutineRecord::Of(routine);
  record.scheduler->WaitFixedStep(record);
}

}  // namespace engine
