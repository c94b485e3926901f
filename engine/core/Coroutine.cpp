#include "engine/core/Coroutine.h"

#include <stdexcept>

#include "engine/core/RoutineRecord.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

bool Coroutine::IsRunning() const { return record_ && !record_->ended; }

void Coroutine::await_suspend(Routine::Handle waiter) const {
  RoutineRecord* record = waiter.promise().record;
  if (!record) throw std::logic_error("a routine waited before it was started");
  record->scheduler->WaitRoutine(*record, *record_);
}

}  // namespace engine
