#pragma once

#include "tools/content/ContentReport.h"

#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <string>

namespace content {

// Runs a .sql file one statement at a time, so that a failing statement can be named by the table it
// writes and the line it starts on.
class SqlScript {
 public:
  // False when the file could not be read or a statement failed (all reported).
  static bool Run(SQLite::Database& database, const std::filesystem::path& path,
                  const std::string& displayName, ContentReport& report);
};

}  // namespace content
