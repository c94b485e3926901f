#include "engine/core/WaitForSeconds.h"

#include <stdexcept>

#include "engine/core/RoutineRecord.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

void WaitForSeconds::await_suspend(Routine::Handle routine) const {
  RoutineRecord* record = routine.promise().record;
  if (!record) throw std::logic_error("a routine waited before it was started");
  record->scheduler->WaitGameTime(*record, seconds);
}

}  // namespace engine
