/*
 * Runs a group of database writes in one transaction on a worker thread, one group at a time.
 * Start waits for the previous run, launches the next and returns the earlier outcome; Take
 * collects a finished one without blocking, and the destructor waits.
 */
#include "engine/data/BackgroundWrite.h"

#include <chrono>
#include <utility>

#include "engine/data/Database.h"
#include "engine/data/Transaction.h"

namespace engine {

BackgroundWrite::~BackgroundWrite() { Wait(); }

BackgroundWrite::Outcome BackgroundWrite::Run(Database& database, std::string what,
                                              const std::function<void(Database&)>& writes,
                                              std::promise<void>* holding) {
  Outcome outcome{std::move(what)};
  try {
    Transaction together(database);
    if (holding) holding->set_value();
    // Cleared so that the signal is not sent a second time below, which would throw.
    holding = nullptr;
    writes(database);
    together.Commit();
    outcome.committed = true;
  } catch (...) {
    outcome.error = std::current_exception();
  }
  // Still set only if opening the transaction failed; without this signal Start would wait
  // forever.
  if (holding) holding->set_value();
  return outcome;
}

std::optional<BackgroundWrite::Outcome> BackgroundWrite::Start(Database& database, std::string what,
                                                               std::function<void(Database&)> writes) {
  Wait();
  std::optional<Outcome> before = std::exchange(ended_, std::nullopt);
  // Within a transaction already open, the writes run at once on this thread, and the next Start
  // or Take returns their outcome.
  if (database.IsInTransaction()) {
    ended_ = Run(database, std::move(what), writes, nullptr);
    return before;
  }
  // The worker holds the connection before this returns: a write the game makes after the copies were
  // taken lands after them, never under them.
  auto holding = std::make_shared<std::promise<void>>();
  std::future<void> held = holding->get_future();
  running_ = std::async(std::launch::async, [&database, what = std::move(what), writes = std::move(writes), holding] {
    return Run(database, what, writes, holding.get());
  });
  held.wait();
  return before;
}

std::optional<BackgroundWrite::Outcome> BackgroundWrite::Take() {
  if (running_.valid() && running_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    ended_ = running_.get();
  return std::exchange(ended_, std::nullopt);
}

void BackgroundWrite::Wait() {
  if (running_.valid()) ended_ = running_.get();
}

}  // namespace engine
