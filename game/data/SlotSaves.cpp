#include "game/data/SlotSaves.h"

#include <sqlite3.h>

#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/data/Database.h"
#include "engine/data/DatabaseError.h"
#include "engine/data/Transaction.h"

void SlotSaves::Trace(std::string_view what) const {
  if (depth == 0) engine::Log::Debug("slot write: {}", what);
}

bool SlotSaves::Together(std::string_view what, const std::function<void()>& writes) {
  // A save under way on the worker lands first, as the game saw it begin first.
  if (depth == 0) TakeBackground(true);
  Trace(what);
  ++depth;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{depth};
  try {
    engine::Transaction together(database());
    writes();
    together.Commit();
    // A later refusal is told again.
    diskFullShown = false;
    return true;
  } catch (const std::exception& error) {
    ReportFailed(what, error);
    return false;
  }
}

void SlotSaves::ReportFailed(std::string_view what, const std::exception& error) {
  if (Refused(error)) {
    // The failure itself is on record (SaveFailures logs the first for the file).
    engine::Log::Debug("{}: {}; none of its rows was written", what, error.what());
  } else {
    engine::Log::Error("{}: {}; none of its rows was written", what, error.what());
  }
}

void SlotSaves::InBackground(std::string_view what, std::function<void(engine::Database&)> writes,
                             std::function<void(bool)> landed) {
  TakeBackground(true);
  Trace(what);
  engine::Database* target = nullptr;
  try {
    target = &database();
  } catch (const std::exception& error) {
    ReportFailed(what, error);
    if (landed) landed(false);
    return;
  }
  backgroundLanded = landed ? std::move(landed) : [](bool) {};
  target->Background().Start(*target, std::string(what), std::move(writes));
  // Inside a transaction of the game thread's it ran at once: tell it now.
  if (depth > 0) TakeBackground(false);
}

void SlotSaves::TakeBackground(bool wait) {
  if (!backgroundLanded) return;
  engine::Database* target = nullptr;
  try {
    target = &database();
  } catch (const std::exception&) {
  }
  if (!target) {
    // The connection closed with the scene and waited for the batch; nobody is left to tell.
    backgroundLanded = nullptr;
    return;
  }
  if (wait) target->Background().Wait();
  std::optional<engine::BackgroundWrite::Outcome> outcome = target->Background().Take();
  if (!outcome) return;
  bool committed = outcome->committed;
  if (!committed) {
    try {
      if (outcome->error) std::rethrow_exception(outcome->error);
      throw std::runtime_error("the worker ended without a word");
    } catch (const std::exception& error) {
      ReportFailed(outcome->what, error);
    } catch (...) {
      engine::Log::Error("{}: an unknown failure; none of its rows was written", outcome->what);
    }
  } else {
    diskFullShown = false;
  }
  std::exchange(backgroundLanded, nullptr)(committed);
}

bool SlotSaves::Refused(const std::exception& error) {
  const auto* refused = dynamic_cast<const engine::DatabaseError*>(&error);
  if (!refused || !refused->IsStorageFailure()) return false;
  const int code = refused->Code() & 0xff;
  if ((code == SQLITE_FULL || code == SQLITE_IOERR) && !diskFullShown) {
    diskFullShown = true;
    engine::Log::Info("saves: the disk is full; the player is told");
    if (tellDiskFull) tellDiskFull();
  }
  return true;
}
