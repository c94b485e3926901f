/*
 * Keeps one process-wide tally of failed writes behind a mutex: each report raises the count, the
 * first supplies the text First() returns, and the set of file names picks the log level.
 */
#include "engine/core/SaveFailures.h"

#include <mutex>
#include <set>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct Record {
  std::mutex mutex;
  int count = 0;
  std::string first;
  std::set<std::string> files;
};

Record& State() {
  static Record record;
  return record;
}

}  // namespace

void SaveFailures::Report(const std::string& file, const std::string& error) {
  Record& record = State();
  bool repeat = false;
  {
    std::lock_guard lock(record.mutex);
    if (record.count++ == 0) record.first = file + ": " + error;
    repeat = !record.files.insert(file).second;
  }
  // Logged after the lock is released, so a slow log does not hold up other threads that report or
  // read.
  if (repeat) {
    Log::Debug("could not save {}: {}", file, error);
  } else {
    Log::Error("could not save {}: {}", file, error);
  }
}

int SaveFailures::Count() {
  std::lock_guard lock(State().mutex);
  return State().count;
}

std::string SaveFailures::First() {
  std::lock_guard lock(State().mutex);
  return State().first;
}

void SaveFailures::Clear() {
  Record& record = State();
  std::lock_guard lock(record.mutex);
  record.count = 0;
  record.first.clear();
  record.files.clear();
}

}  // namespace engine
