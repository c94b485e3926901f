#pragma once

#include <string>

namespace engine {

// A file replaced whole or not at all.
class AtomicFile {
 public:
  // Writes `text` to `path` so that a crash leaves either the old file or the new one, never half
  // (a temporary file beside it, flushed, renamed over it, the folder synced); throws what failed.
  static void Write(const std::string& path, const std::string& text);
};

}  // namespace engine
