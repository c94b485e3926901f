#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/RoutineRecord.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

bool NestedRoutine::await_ready() { return false; }

bool NestedRoutine::await_suspend(Routine::Handle waiter) {
  // The child starts here, while the parent is already suspended, so that a child that ends at
  // once can wake the parent straight away.
  RoutineRecord& record = RoutineRecord::Of(waiter);
  RoutineScheduler& scheduler = *record.scheduler;
  const auto seq = scheduler.BeginWait(record);
  Coroutine child = scheduler.Start(*record.owner, std::move(*routine), std::string());
  if (child.IsRunning()) {
    child.record()->waiters.push_back({record.shared_from_this(), seq});
    return true;
  }
  // Ended at once (or was refused): the parent goes straight on.
  return false;
}

}  // namespace engine
