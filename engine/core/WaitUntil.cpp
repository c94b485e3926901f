/*
 * Passes the predicate to the routine's scheduler with true, the value that ends the wait.
 */
#include "engine/core/WaitUntil.h"

#include "engine/core/RoutineRecord.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

void WaitUntil::await_suspend(Routine::Handle routine) const {
  RoutineRecord& record = RoutineRecord::Of(routine);
  record.scheduler->WaitPredicate(record, predicate, true);
}

}  // namespace engine
