/*
 * Runs the given reader over a folder's .json files and passes each problem it returns to the
 * shared report.
 */
#include "tools/content/ContentFileCheck.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace content {

int ContentFileCheck::CheckFolder(const fs::path& folder, const std::string& what, const Reader& reader) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) return 0;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory order is unspecified; sorting keeps the messages in the same order on each run.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    const auto shown = display(file);
    for (const auto& problem : reader(file.string()))
      report.Error(what + " " + problem.path + ": " + problem.message, {shown, problem.line});
  }
  // Counts the files with problems too.
  return static_cast<int>(files.size());
}

}  // namespace content
