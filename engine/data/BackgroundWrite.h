#pragma once

#include <exception>
#include <functional>
#include <future>
#include <optional>
#include <string>

namespace engine {

class Database;

// One batch of writes done on a worker thread, in one transaction of its own, while the game thread goes
// on: the minute's save of a large kingdom need not stall a frame. The connection is held for the whole
// transaction, taken before Start returns, so a statement the game thread runs meanwhile waits for it
// and lands after it. One batch at a time: starting another first waits for the one running. Each
// database has one (Database::Background), and waits for its batch before it closes.
class BackgroundWrite {
 public:
  struct Outcome {
    std::string what;
    bool committed = false;
    // Why it was refused or failed; null when it committed.
    std::exception_ptr error;
  };

  BackgroundWrite() = default;
  ~BackgroundWrite();
  BackgroundWrite(const BackgroundWrite&) = delete;
  BackgroundWrite& operator=(const BackgroundWrite&) = delete;

  // Starts `writes` on `database` in a transaction of their own. Inside a transaction of the caller's
  // they run at once, as part of it (a worker could not begin until that one ended). The outcome of the
  // batch before, if nobody took it yet, is returned so that it is not lost.
  std::optional<Outcome> Start(Database& database, std::string what, std::function<void(Database&)> writes);
  // A batch is running or its outcome waits to be taken.
  bool Pending() const { return running_.valid() || ended_.has_value(); }
  // The outcome once the batch has ended; nothing while it runs or when there is none.
  std::optional<Outcome> Take();
  // Waits for the batch running, if any; its outcome is kept for Take.
  void Wait();

 private:
  // `holding`, when given, is told once the transaction holds the connection (or could not begin).
  static Outcome Run(Database& database, std::string what, const std::function<void(Database&)>& writes,
                     std::promise<void>* holding);

  std::future<Outcome> running_;
  std::optional<Outcome> ended_;
};

}  // namespace engine
