#pragma once

#include "tools/content/ContentReport.h"

#include <filesystem>
#include <string>
#include <vector>

namespace content {

struct TsvRow {
  int line = 0;
  std::vector<std::string> cells;
};

// One table file as authors write it: UTF-8, tab-separated, '#' lines and blank lines skipped, the first
// other line a header of column names, then one row a line.
class TsvFile {
 public:
  // Problems (unreadable file, bad UTF-8, no header) go to the report; `ok` says whether any did.
  static TsvFile Read(const std::filesystem::path& path, const std::string& displayName,
                      ContentReport& report);

  std::string display;
  int headerLine = 0;
  std::vector<std::string> header;
  std::vector<TsvRow> rows;
  bool ok = true;

  SourceLine At(int line) const { return {display, line}; }
};

}  // namespace content
