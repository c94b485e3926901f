/*
 * Passes the predicate to the routine's scheduler with false, the value that ends the wait.
 */
#include "engine/core/WaitWhile.h"

#include "engine/core/RoutineRecord.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

void WaitWhile::await_suspend(Routine::Handle routine) const {
  RoutineRecord& record = RoutineRecord::Of(routine);
  record.scheduler->WaitPredicate(record, predicate, false);
}

}  // namespace engine
