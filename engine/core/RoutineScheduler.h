#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineRecord.h"

namespace engine {

class Component;
class Engine;

// Runs the routines. Waits are kept where they are cheap to check: timer queues (min-heaps by due
// time) for game-time and real-time waits, plain lists for next-frame, end-of-frame and fixed-step
// waits; only predicate waits are looked at every frame.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(Engine& engine);
  ~RoutineScheduler();

  Coroutine Start(Component& owner, Routine routine, std::string name);
  void Stop(RoutineRecord& record);
  void StopAll(Component& owner);
  void StopNamed(Component& owner, const std::string& name);

  // Waits (from the awaitables).
  void WaitNextFrame(RoutineRecord& record);
  void WaitEndOfFrame(RoutineRecord& record);
  void WaitFixedStep(RoutineRecord& record);
  void WaitGameTime(RoutineRecord& record, double seconds);
  void WaitRealTime(RoutineRecord& record, double seconds);
  void WaitPredicate(RoutineRecord& record, std::function<bool()> predicate, bool resumeWhen);
  void WaitRoutine(RoutineRecord& record, RoutineRecord& target);
  // A finished asynchronous operation releases its waiter at the next update phase.
  void ReleaseAtUpdate(std::shared_ptr<RoutineRecord> record, std::uint64_t seq);
  std::uint64_t BeginWait(RoutineRecord& record);

  // Frame phases.
  void RunFixedStep();
  void RunUpdatePhase();
  void RunEndOfFrame();

  // Ends every routine (engine shutdown).
  void Clear();
  int runningCount() const { return running_; }

 private:
  struct Entry {
    std::shared_ptr<RoutineRecord> record;
    std::uint64_t seq;
    int frame;
  };
  struct Timer {
    double due;
    std::uint64_t order;
    std::shared_ptr<RoutineRecord> record;
    std::uint64_t seq;
    bool operator>(const Timer& o) const { return due != o.due ? due > o.due : order > o.order; }
  };
  struct PredicateEntry {
    std::shared_ptr<RoutineRecord> record;
    std::uint64_t seq;
    int frame;
    std::function<bool()> predicate;
    bool resumeWhen;
  };
  using TimerQueue = std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>>;

  void Resume(const std::shared_ptr<RoutineRecord>& record);
  void End(RoutineRecord& record, bool finished);
  void RunTimers(TimerQueue& queue, double now);
  void RunList(std::vector<Entry>& list, bool onlyEarlierFrames);
  std::string Describe(const RoutineRecord& record) const;

  Engine& engine_;
  std::vector<Entry> nextFrame_;
  std::vector<Entry> endOfFrame_;
  std::vector<Entry> fixedStep_;
  std::vector<Entry> released_;
  std::vector<PredicateEntry> predicates_;
  TimerQueue gameTimers_;
  TimerQueue realTimers_;
  std::uint64_t timerOrder_ = 0;
  int running_ = 0;
  bool clearing_ = false;
};

}  // namespace engine
