#pragma once

#include "tools/content/ContentReport.h"

#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

namespace content {

// The text keys the game asks the Language table for: every name of the two key lists, and the keys that
// content rows hold (building names, event texts, objective texts). A missing key is an error at run time,
// so the build says which ones are missing.
class TextKeys {
 public:
  // One key a line; blank lines and '#' lines skipped. A missing list is a warning.
  void ReadList(const std::filesystem::path& file, const std::string& displayName, ContentReport& report);
  void Require(const std::string& key, const std::string& neededBy);

  // Missing keys are one warning with their count, or one error each when `requireAll` is set.
  void Check(const std::unordered_set<std::string>& languageIds, bool requireAll,
             ContentReport& report) const;

 private:
  struct Need {
    std::string key;
    std::string neededBy;
    SourceLine where;
  };

  void Add(Need need);

  std::vector<Need> needs;
  std::unordered_set<std::string> known;
};

}  // namespace content
