/*
 * Holds completion callbacks and suspended routines until the operation ends, then runs the
 * callbacks first and releases the routines after them.
 */
#include "engine/core/AsyncOperation.h"

#include "engine/core/CallbackGuard.h"
#include "engine/core/RoutineRecord.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

AsyncOperation::AsyncOperation() = default;
AsyncOperation::~AsyncOperation() = default;

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
  if (done_) {
    CallbackGuard::Run("AsyncOperation.completed", [&] { callback(*this); });
    return;
  }
  completed_.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
  if (done_) return;
  // Set before the callbacks run, so one that calls Complete again returns at once and one that
  // calls OnCompleted is run directly.
  done_ = true;
  progress_ = 1.0f;
  auto callbacks = std::move(completed_);
  completed_.clear();
  for (auto& callback : callbacks) CallbackGuard::Run("AsyncOperation.completed", [&] { callback(*this); });
  auto waiting = std::move(waiting_);
  auto seqs = std::move(waitingSeq_);
  waiting_.clear();
  waitingSeq_.clear();
  // A record that is no longer in the wait its number was issued for is skipped.
  for (std::size_t i = 0; i < waiting.size(); ++i)
    if (waiting[i]->Waiting(seqs[i])) waiting[i]->scheduler->ReleaseAtUpdate(waiting[i], seqs[i]);
}

void AsyncOperation::AddWaiter(Routine::Handle routine) {
  RoutineRecord& record = RoutineRecord::Of(routine);
  // Pushed in step with waiting_, since Complete pairs the two by index.
  waitingSeq_.push_back(record.scheduler->BeginWait(record));
  waiting_.push_back(record.shared_from_this());
}

}  // namespace engine
