#pragma once

#include "engine/core/ContentProblem.h"
#include "tools/content/ContentReport.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace content {

// Checks every .json file of a content folder with the reader the game itself reads it with (the
// behaviour trees, the animator controllers), so the build and the game cannot disagree on what is
// valid. Each problem is reported with the file, the place in it and the line.
class ContentFileCheck {
 public:
  using Display = std::function<std::string(const std::filesystem::path&)>;
  using Reader = std::function<std::vector<engine::ContentProblem>(const std::string& path)>;

  ContentFileCheck(ContentReport& report, Display display) : report(report), display(std::move(display)) {}

  // Reads `folder`/*.json in name order, reporting as "<what> <path>: <message>"; a missing folder has
  // nothing to check. Returns the number of files read.
  int CheckFolder(const std::filesystem::path& folder, const std::string& what, const Reader& reader);

 private:
  ContentReport& report;
  Display display;
};

}  // namespace content
