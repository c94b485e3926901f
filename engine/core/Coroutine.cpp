/*
 * Backs the Coroutine handle: tells whether its routine still runs, and parks a waiting routine
 * with the waiter's scheduler.
 */
#include "engine/core/Coroutine.h"

#include <stdexcept>

#include "engine/core/RoutineRecord.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

RoutineRecord& RoutineRecord::Of(Routine::Handle routine) {
  RoutineRecord* record = routine.promise().record;
  if (!record) throw std::logic_error("a routine waited before it was started");
  return *record;
}

bool Coroutine::IsRunning() const { return record_ && !record_->ended; }

// Reached through co_await only when await_ready was false, so record_ is not null here.
void Coroutine::await_suspend(Routine::Handle waiter) const {
  RoutineRecord& record = RoutineRecord::Of(waiter);
  record.scheduler->WaitRoutine(record, *record_);
}

}  // namespace engine
