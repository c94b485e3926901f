#pragma once

#include "tools/content/ContentReport.h"

#include <filesystem>
#include <functional>
#include <string>

namespace content {

// Checks every tree file in content/behaviour against the game's declared tasks, with the same reader
// the game builds its trees with: valid JSON, known node kinds, known tasks of the right kind, every
// field given with a value of its type or a declared variable of its type, composites with children.
// Each problem names the file, the node path and the line.
class BehaviourTreeCheck {
 public:
  using Display = std::function<std::string(const std::filesystem::path&)>;

  BehaviourTreeCheck(ContentReport& report, Display display) : report(report), display(std::move(display)) {}

  // Checks `folder`/*.json; a missing folder has no trees to check. Returns the number of trees read.
  int CheckFolder(const std::filesystem::path& folder);

 private:
  ContentReport& report;
  Display display;
};

}  // namespace content
