/*
 * Lists a folder's JSON files, runs the tree reader over each and copies every problem it returns
 * into the shared content report. Problems of the task registry itself are reported first, once
 * per call.
 */
#include "tools/content/BehaviourTreeCheck.h"

#include "engine/behaviour/BehaviourTreeReader.h"
#include "engine/behaviour/TaskRegistry.h"

#include <algorithm>
#include <vector>

namespace fs = std::filesystem;

namespace content {

int BehaviourTreeCheck::CheckFolder(const fs::path& folder) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) return 0;
  for (const auto& problem : engine::TaskRegistry::Problems()) report.Error("task list: " + problem);

  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory iteration has no fixed order, so sorting keeps the report in the same order from run
  // to run.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    const auto shown = display(file);
    const auto result = engine::BehaviourTreeReader::ReadFile(file.string());
    for (const auto& problem : result.problems)
      report.Error("behaviour tree " + problem.path + ": " + problem.message, {shown, problem.line});
  }
  return static_cast<int>(files.size());
}

}  // namespace content
