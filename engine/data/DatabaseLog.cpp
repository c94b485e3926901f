#include "engine/data/DatabaseLog.h"

#include <mutex>

namespace engine {

namespace {

std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

DatabaseLog::Sink& CurrentSink() {
  static DatabaseLog::Sink sink;
  return sink;
}

}  // namespace

void DatabaseLog::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  CurrentSink() = std::move(sink);
}

void DatabaseLog::Write(Level level, const std::string& message) {
  Sink sink;
  {
    std::lock_guard lock(SinkMutex());
    sink = CurrentSink();
  }
  if (sink) {
    sink(level, message);
  }
}

}  // namespace engine
