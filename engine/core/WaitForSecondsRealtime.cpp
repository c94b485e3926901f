#include "engine/core/WaitForSecondsRealtime.h"

#include <stdexcept>

#include "engine/core/RoutineRecord.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

void WaitForSecondsRealtime::await_suspend(Routine::Handle routine) const {
  RoutineRecord* record = routine.promise().record;
  if (!record) throw std::logic_error("a routine waited before it was started");
  record->scheduler->WaitRealTime(*record, seconds);
}

}  // namespace engine
