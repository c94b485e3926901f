#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class RoutineScheduler;

// One started routine: its coroutine frame, its owner, and who waits for its end. A wait bumps
// `waitSeq`; entries in the wait lists that carry an older number are stale and skipped, so
// stopping a routine never has to search the lists.
class RoutineRecord : public std::enable_shared_from_this<RoutineRecord> {
 public:
  struct Waiter {
    std::shared_ptr<RoutineRecord> record;
    std::uint64_t seq;
  };

  RoutineScheduler* scheduler = nullptr;
  Routine::Handle handle;
  Component* owner = nullptr;
  std::string name;  // empty when started without one
  std::uint64_t waitSeq = 0;
  bool running = false;        // inside resume() right now
  bool stopRequested = false;  // ended while running: finish it when the step returns
  bool ended = false;
  std::vector<Waiter> waiters;

  bool Waiting(std::uint64_t seq) const { return !ended && !stopRequested && waitSeq == seq; }

  // The record of the routine suspending at a wait; throws when the coroutine was never started.
  static RoutineRecord& Of(Routine::Handle routine);
};

}  // namespace engine
