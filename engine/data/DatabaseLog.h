#pragma once

#include <functional>
#include <string>

namespace engine {

// Where the data layer reports what goes wrong outside an exception (a working copy that cannot be made,
// a connection that does not open, a rollback that fails, a journal mode that does not take). Lines go to
// the engine's log unless a sink of one's own is set (tests); setting an empty sink goes back to the log.
class DatabaseLog {
 public:
  enum class Level { Info, Warning, Error };
  using Sink = std::function<void(Level, const std::string&)>;

  static void SetSink(Sink sink);
  static void Write(Level level, const std::string& message);
};

}  // namespace engine
