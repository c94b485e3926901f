/*
 * Runs a group of writes inside one SQLite savepoint, named by its nesting depth, while holding
 * the connection's recursive lock. The constructor takes the lock, then a depth, then opens the
 * savepoint; Commit and Rollback end all three, and the destructor rolls back when neither has.
 */
#include "engine/data/Transaction.h"

#include "engine/data/Database.h"
#include "engine/data/DatabaseLog.h"

#include <string>

namespace engine {

namespace {

std::string SavepointName(int depth) { return "thornvale_" + std::to_string(depth); }

}  // namespace

Transaction::Transaction(Database& db) : database(db), hold(db.Hold()), depth(db.EnterSavepoint()) {
  try {
    database.Execute("SAVEPOINT " + SavepointName(depth));
  } catch (...) {
    // The destructor doesn't run when a constructor throws, so the depth is given back here;
    // `hold` unlocks itself.
    database.LeaveSavepoint();
    throw;
  }
}

Transaction::~Transaction() {
  if (!active) {
    return;
  }
  try {
    Rollback();
  } catch (const std::exception& error) {
    DatabaseLog::Write(DatabaseLog::Level::Error,
                       std::string("transaction rollback failed: ") + error.what());
  } catch (...) {
    DatabaseLog::Write(DatabaseLog::Level::Error, "transaction rollback failed");
  }
}

void Transaction::Commit() {
  if (!active) {
    return;
  }
  // If this throws, `active` is still true and the destructor rolls back.
  database.Execute("RELEASE " + SavepointName(depth));
  active = false;
  database.LeaveSavepoint();
  hold.unlock();
}

void Transaction::Rollback() {
  if (!active) {
    return;
  }
  // Cleared before any SQL runs, so a throw below can't start a second rollback from the
  // destructor.
  active = false;
  database.LeaveSavepoint();
  if (!database.IsOpen()) {
    hold.unlock();
    return;  // closing the connection already undid it
  }
  const std::string name = SavepointName(depth);
  // ROLLBACK TO undoes the writes but leaves the savepoint open; RELEASE then removes it.
  database.Execute("ROLLBACK TO " + name);
  database.Execute("RELEASE " + name);
  hold.unlock();
}

}  // namespace engine
