#pragma once

#include <functional>
#include <string_view>
#include <exception>

namespace engine {
class Database;
}

// The save slot's writes as they land or fail: a set of writes in one transaction, a large save on the
// worker thread, and the rule for a refused write (a full disk is told to the player once, and again only
// after a later write landed). Bookkeeping only: the database comes from `database` (which throws when
// there is none) and the telling from `tellDiskFull`, both given by the slot's owner.
class SlotSaves {
 public:
  SlotSaves(std::function<engine::Database&()> database, std::function<void()> tellDiskFull)
      : database(std::move(database)), tellDiskFull(std::move(tellDiskFull)) {}

  // One debug line for a write outside a set of writes ("slot write: Kingdom").
  void Trace(std::string_view what) const;
  // A write the disk refused for want of room: told once (see above). True when the disk, not the write,
  // refused.
  bool Refused(const std::exception& error);
  // A write landed: a later refusal is told again.
  void Landed() { diskFullShown = false; }

  // Runs `writes` in one transaction: all land, or none does and false is returned, the failure logged
  // with `what`.
  bool Together(std::string_view what, const std::function<void()>& writes);
  // Inside Together: a write made now commits only with it.
  bool InTogether() const { return depth > 0; }
  // Together on the worker thread; `landed` is told on the game thread (see DataManager::SaveInBackground).
  void InBackground(std::string_view what, std::function<void(engine::Database&)> writes,
                    std::function<void(bool)> landed);
  // Hands the worker's outcome to its `landed` once it has ended; with `wait`, waits for it.
  void TakeBackground(bool wait);

 private:
  // Logs a refused or failed save of `what` (a refusal at debug level, after its own line).
  void ReportFailed(std::string_view what, const std::exception& error);

  std::function<engine::Database&()> database;
  std::function<void()> tellDiskFull;
  // Told whether the background save committed; empty when none is under way.
  std::function<void(bool)> backgroundLanded;
  // How deep inside Together the writes are: its own writes are not traced one by one.
  int depth = 0;
  // The full disk was told and no save has landed since.
  bool diskFullShown = false;
};
