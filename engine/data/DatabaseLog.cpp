/*
 * Hands a message to the sink that is set or, when there is none, to the engine's log with the
 * level translated. One mutex guards the shared sink.
 */
#include "engine/data/DatabaseLog.h"

#include "engine/core/Log.h"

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

LogLevel EngineLevel(DatabaseLog::Level level) {
  switch (level) {
    case DatabaseLog::Level::Info:
      return LogLevel::Info;
    case DatabaseLog::Level::Warning:
      return LogLevel::Warning;
    case DatabaseLog::Level::Error:
      return LogLevel::Error;
  }
  return LogLevel::Error;
}

}  // namespace

void DatabaseLog::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  CurrentSink() = std::move(sink);
}

void DatabaseLog::Write(Level level, const std::string& message) {
  // The sink is copied under the lock and called after its release, so a sink can call SetSink
  // itself without deadlock, and a replacement made meanwhile does not destroy the one running.
  Sink sink;
  {
    std::lock_guard lock(SinkMutex());
    sink = CurrentSink();
  }
  if (sink) {
    sink(level, message);
    return;
  }
  Log::Write(EngineLevel(level), message);
}

}  // namespace engine
