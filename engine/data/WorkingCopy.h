#pragma once

#include <filesystem>

namespace engine {

// The file a connection really opens: a copy of a shipped template, made once and then kept, so that a save
// slot keeps its data from one run to the next.
class WorkingCopy {
 public:
  // "<folder>/<template stem>.bytes".
  static std::filesystem::path PathFor(const std::filesystem::path& templateFile,
                                       const std::filesystem::path& folder);

  // Copies the template byte for byte to `workingFile` when that file does not exist (through a temporary
  // name, flushed to disk, then renamed, so a crash never leaves half a database behind). Temporary copies
  // a killed run left ("<file>.tmp*") are removed first; a file that appears under the name meanwhile is
  // never replaced. Returns true when it made the copy, false when the file was already there. Throws
  // std::system_error (with the system's error) when the folder refuses the copy, std::runtime_error when
  // the template is missing.
  static bool Ensure(const std::filesystem::path& templateFile, const std::filesystem::path& workingFile);
};

}  // namespace engine
