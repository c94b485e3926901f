/*
 * Steps coroutines through the frame. Start runs a routine at once up to its first wait; each wait
 * takes a number from BeginWait and files an entry, and the Run methods later resume the entries
 * whose number still matches. Resume steps the routine's body, while End destroys the coroutine
 * frame and wakes the routines awaiting it. Resumed code may start, stop or wait again on this
 * same scheduler, so lists are detached before they are walked.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TimeState.h"

namespace engine {

namespace {
// Waits compare due times with this slack, so that 0.1 s waits come due after exactly three
// 1/30 s frames despite rounding in the sums.
constexpr double kTimeSlack = 1e-5;
}  // namespace

RoutineScheduler::RoutineScheduler(Engine& engine) : engine_(engine) {}

RoutineScheduler::~RoutineScheduler() { Clear(); }

std::string RoutineScheduler::Describe(const RoutineRecord& record) const {
  std::string what = "routine";
  if (!record.name.empty()) what += " '" + record.name + "'";
  if (record.owner) {
    what += " of " + record.owner->typeName();
    if (record.owner->gameObject()) what += " on '" + record.owner->gameObject()->name() + "'";
  }
  return what;
}

Coroutine RoutineScheduler::Start(Component& owner, Routine routine, std::string name) {
  if (!routine) {
    Log::Error("StartCoroutine on {} was given no routine", owner.typeName());
    return {};
  }
  GameObject* object = owner.gameObject();
  // On refusal the caller gets an empty handle, and the unstarted coroutine frame is destroyed
  // along with `routine`.
  if (!object || !object->activeInHierarchy() || !owner.IsAlive() || clearing_) {
    Log::Error("Coroutine {}couldn't be started because the game object '{}' is inactive!",
               name.empty() ? "" : "'" + name + "' ", object ? object->name() : std::string("?"));
    return {};
  }
  auto record = std::make_shared<RoutineRecord>();
  record->scheduler = this;
  record->handle = routine.Release();
  // Linked before the first step, because the body may reach a wait in that step and needs its
  // record there.
  record->handle.promise().record = record.get();
  record->owner = &owner;
  record->name = std::move(name);
  // Also listed before the first step, so that a StopAll made from inside it finds this routine.
  owner.routines_.push_back(record);
  ++running_;
  Resume(record);
  return Coroutine(record);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineRecord>& record) {
  if (record->ended || record->stopRequested || !record->handle) return;
  // While this is set, End only leaves a stop request, which keeps the handle valid for the checks
  // after resume().
  record->running = true;
  record->handle.resume();
  record->running = false;
  if (record->handle.done()) {
    // The promise kept any exception that left the body; it is rethrown only to get its text. The
    // routine then still ends as finished, so its waiters are resumed as usual.
    if (auto error = record->handle.promise().error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        CallbackGuard::Report(Describe(*record), e.what());
      } catch (...) {
        CallbackGuard::Report(Describe(*record), "unknown exception");
      }
    }
    End(*record, true);
  } else if (record->stopRequested) {
    End(*record, false);
  }
}

void RoutineScheduler::End(RoutineRecord& record, bool finished) {
  if (record.ended) return;
  if (record.running) {
    // Stopped from inside its own step: the frame cannot go while it runs. Resume ends it.
    record.stopRequested = true;
    return;
  }
  // Set before the coroutine frame is destroyed: destructors of the body's locals may call back
  // in, and a second End then returns at the top.
  record.ended = true;
  --running_;
  // The owner's list may hold the last reference, and the record is still needed for its waiters
  // below.
  auto keepAlive = record.shared_from_this();
  if (record.handle) {
    record.handle.promise().record = nullptr;
    auto handle = std::exchange(record.handle, {});
    handle.destroy();
  }
  if (record.owner) {
    auto& list = record.owner->routines_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == &record; });
    if (it != list.end()) {
      *it = std::move(list.back());
      // The last entry has filled the gap, so the owner's list keeps no order.
      list.pop_back();
    }
  }
  // Detached first, since waking a waiter runs its code within this call.
  auto waiters = std::move(record.waiters);
  record.waiters.clear();
  for (auto& waiter : waiters) {
    // Skips a waiter that was stopped or has begun another wait since.
    if (!waiter.record->Waiting(waiter.seq)) continue;
    if (finished && !clearing_) {
      Resume(waiter.record);
    } else if (!clearing_) {
      // The awaited routine was stopped: the waiter goes on in the next frame.
      nextFrame_.push_back({waiter.record, waiter.seq, engine_.time().frameCount});
    }
  }
}

void RoutineScheduler::Stop(RoutineRecord& record) { End(record, false); }

void RoutineScheduler::StopAll(Component& owner) {
  // A copy, because End removes entries from owner.routines_. A routine that stops its own
  // component is only marked here, and Resume ends it once its step returns.
  auto all = owner.routines_;
  // Marked first, so that none of them is woken by another's end.
  for (auto& r : all) r->stopRequested = true;
  for (auto& r : all) End(*r, false);
}

// An empty name matches the routines started without one.
void RoutineScheduler::StopNamed(Component& owner, const std::string& name) {
  std::vector<std::shared_ptr<RoutineRecord>> named;
  for (auto& r : owner.routines_)
    if (r->name == name) named.push_back(r);
  for (auto& r : named) r->stopRequested = true;
  for (auto& r : named) End(*r, false);
}

// Raising the number makes earlier entries stale: after 4 becomes 5, an entry filed with 4 fails
// Waiting(4).
std::uint64_t RoutineScheduler::BeginWait(RoutineRecord& record) { return ++record.waitSeq; }

void RoutineScheduler::WaitNextFrame(RoutineRecord& record) {
  const auto seq = BeginWait(record);
  nextFrame_.push_back({record.shared_from_this(), seq, engine_.time().frameCount});
}

void RoutineScheduler::WaitEndOfFrame(RoutineRecord& record) {
  const auto seq = BeginWait(record);
  endOfFrame_.push_back({record.shared_from_this(), seq, engine_.time().frameCount});
}

void RoutineScheduler::WaitFixedStep(RoutineRecord& record) {
  const auto seq = BeginWait(record);
  fixedStep_.push_back({record.shared_from_this(), seq, engine_.time().frameCount});
}

void RoutineScheduler::WaitGameTime(RoutineRecord& record, double seconds) {
  // A wait within the slack would already count as due in the RunTimers pass that may be running
  // now, so it becomes a next-frame wait.
  if (seconds <= kTimeSlack) return WaitNextFrame(record);
  const auto seq = BeginWait(record);
  const TimeState& t = engine_.time();
  // timerOrder_ breaks ties: timers with equal due times resume in the order they were set.
  gameTimers_.push({t.time + seconds, ++timerOrder_, record.shared_from_this(), seq});
}

void RoutineScheduler::WaitRealTime(RoutineRecord& record, double seconds) {
  if (seconds <= kTimeSlack) return WaitNextFrame(record);
  const auto seq = BeginWait(record);
  realTimers_.push({engine_.time().unscaledTime + seconds, ++timerOrder_, record.shared_from_this(), seq});
}

void RoutineScheduler::WaitPredicate(RoutineRecord& record, std::function<bool()> predicate,
                                     bool resumeWhen) {
  const auto seq = BeginWait(record);
  predicates_.push_back(
      {record.shared_from_this(), seq, engine_.time().frameCount, std::move(predicate), resumeWhen});
}

void RoutineScheduler::WaitRoutine(RoutineRecord& record, RoutineRecord& target) {
  const auto seq = BeginWait(record);
  target.waiters.push_back({record.shared_from_this(), seq});
}

// Takes the number of a wait begun earlier instead of starting a new one, so the entry is ignored
// if the routine was stopped or moved on meanwhile.
void RoutineScheduler::ReleaseAtUpdate(std::shared_ptr<RoutineRecord> record, std::uint64_t seq) {
  released_.push_back({std::move(record), seq, engine_.time().frameCount});
}

void RoutineScheduler::RunList(std::vector<Entry>& list, bool onlyEarlierFrames) {
  if (list.empty()) return;
  std::vector<Entry> due;
  if (onlyEarlierFrames) {
    // Entries are appended in frame order: the due ones are a prefix.
    const int frame = engine_.time().frameCount;
    // An entry filed in frame 10 is held back for the rest of frame 10 and is due from frame 11
    // on.
    auto split = std::find_if(list.begin(), list.end(), [frame](const Entry& e) { return e.frame >= frame; });
    due.assign(std::make_move_iterator(list.begin()), std::make_move_iterator(split));
    list.erase(list.begin(), split);
  } else {
    // Swapping leaves the list empty, so a routine that waits again while being resumed is filed
    // for the next call, not this one.
    due.swap(list);
  }
  for (auto& e : due)
    if (e.record->Waiting(e.seq)) Resume(e.record);
}

void RoutineScheduler::RunTimers(TimerQueue& queue, double now) {
  while (!queue.empty() && queue.top().due <= now + kTimeSlack) {
    Timer timer = queue.top();
    // Popped before resuming, because the resumed routine may push a new timer onto this queue.
    queue.pop();
    if (timer.record->Waiting(timer.seq)) Resume(timer.record);
  }
}

void RoutineScheduler::RunFixedStep() { RunList(fixedStep_, false); }

// Next-frame waits go first, then game timers, real-time timers, predicates and releases. Releases
// come last and ignore the frame number, so one made earlier in this phase is still served in it.
void RoutineScheduler::RunUpdatePhase() {
  RunList(nextFrame_, true);
  RunTimers(gameTimers_, engine_.time().time);
  RunTimers(realTimers_, engine_.time().unscaledTime);
  if (!predicates_.empty()) {
    const int frame = engine_.time().frameCount;
    std::vector<PredicateEntry> checking;
    // Emptied before the loop, so predicate waits begun by resumed routines collect in predicates_
    // without disturbing the iteration.
    checking.swap(predicates_);
    std::vector<PredicateEntry> kept;
    for (auto& p : checking) {
      if (!p.record->Waiting(p.seq)) continue;
      // A predicate is first asked in a later frame than the one its wait began in.
      if (p.frame >= frame) {
        kept.push_back(std::move(p));
        continue;
      }
      bool holds = false;
      if (!CallbackGuard::RunDescribed([&] { return Describe(*p.record) + " (wait predicate)"; },
                                       [&] { holds = static_cast<bool>(p.predicate()); })) {
        // A predicate that fails ends the waiting routine itself, and whoever awaits that routine
        // goes on as after a normal end.
        End(*p.record, true);
        continue;
      }
      if (holds == p.resumeWhen)
        Resume(p.record);
      else
        kept.push_back(std::move(p));
    }
    // Waits added while checking come after the ones that keep waiting.
    for (auto& p : predicates_) kept.push_back(std::move(p));
    predicates_.swap(kept);
  }
  RunList(released_, false);
}

void RoutineScheduler::RunEndOfFrame() { RunList(endOfFrame_, false); }

void RoutineScheduler::Clear() {
  // While this is set, Start refuses routines and End wakes no waiters, in case dropping the
  // entries runs code that calls back in.
  clearing_ = true;
  nextFrame_.clear();
  endOfFrame_.clear();
  fixedStep_.clear();
  released_.clear();
  predicates_.clear();
  while (!gameTimers_.empty()) gameTimers_.pop();
  while (!realTimers_.empty()) realTimers_.pop();
  clearing_ = false;
}

}  // namespace engine
