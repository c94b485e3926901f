#include "engine/core/WaitUntil.h"

#include <stdexcept>

#include "engine/core/RoutineRecord.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

void WaitUntil::await_suspend(Routine::Handle routine) const {
  RoutineRecord* record = routine.promise().record;
  if (!record) throw std::logic_error("a routine waited before it was started");
  record->scheduler->WaitPredicate(*record, predicate, true);
}

}  // namespace engine
