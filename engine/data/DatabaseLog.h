#pragma once

#include <functional>
#include <string>

namespace engine {

// Where the data layer reports what goes wrong outside an exception (a working copy that cannot be made,
// a connection that does not open). Silent until someone points it at the engine's log.
class DatabaseLog {
 public:
  enum class Level { Info, Warning, Error };
  using Sink = std::function<void(Level, const std::string&)>;

  static void SetSink(Sink sink);
  static void Write(Level level, const std::string& message);
};

}  // namespace engine
