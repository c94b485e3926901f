/*
 * Gathers the text keys the game needs and compares them with the ids the Language table has. Keys
 * from list files and from Require both pass through Add, which keeps the first need for each key,
 * so the order of calls decides which source a message names. Check looks only at what has been
 * gathered, so it belongs after the last ReadList and Require.
 */
#include "tools/content/TextKeys.h"

#include <fstream>

namespace content {

void TextKeys::ReadList(const std::filesystem::path& file, const std::string& displayName,
                        ContentReport& report) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    report.Warning("no text key list " + displayName);
    return;
  }
  std::string line;
  int number = 0;
  // The game guide's entries, by their title keys: each entry's body is the same key with "TITLE" read
  // as "INFO_1", from the same list, so a title without its body would show an empty page.
  std::vector<std::pair<std::string, int>> guideTitles;
  // Holds this file's keys only, while known spans all sources: a body key found elsewhere does
  // not satisfy a title here.
  std::unordered_set<std::string> listed;
  while (std::getline(in, line)) {
    ++number;
    // The stream is binary and getline removes only the newline, so a carriage return or trailing
    // blank would otherwise become part of the key and match no id.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
      line.pop_back();
    }
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') {
      continue;
    }
    const std::string key = line.substr(start);
    listed.insert(key);
    if (key.starts_with("GG_") && key.ends_with("TITLE")) guideTitles.emplace_back(key, number);
    Add({key, {}, {displayName, number}});
  }
  // Runs once the whole list is read, so a body may stand before or after its title.
  for (const auto& [title, at] : guideTitles) {
    // 5 is the length of "TITLE": "GG_FARM_TITLE" becomes "GG_FARM_INFO_1".
    const std::string body = title.substr(0, title.size() - 5) + "INFO_1";
    if (!listed.contains(body))
      report.Error("the game guide's title key \"" + title + "\" has no body key \"" + body + "\" in its list",
                   {displayName, at});
  }
}

void TextKeys::Require(const std::string& key, const std::string& neededBy) { Add({key, neededBy, {}}); }

void TextKeys::Add(Need need) {
  // The empty test comes first, so an empty key never enters known.
  if (need.key.empty() || !known.insert(need.key).second) {
    return;
  }
  needs.push_back(std::move(need));
}

void TextKeys::Check(const std::unordered_set<std::string>& languageIds, bool requireAll,
                     ContentReport& report) const {
  // Points into needs, which this const method leaves unchanged, so the pointers stay valid.
  std::vector<const Need*> missing;
  for (const auto& need : needs) {
    if (!languageIds.contains(need.key)) {
      missing.push_back(&need);
    }
  }
  if (missing.empty()) {
    return;
  }
  if (requireAll) {
    for (const auto* need : missing) {
      std::string what = "Language: no row for text key \"" + need->key + "\"";
      if (!need->neededBy.empty()) {
        what += ", which " + need->neededBy + " names";
      }
      report.Error(what, need->where);
    }
    return;
  }
  std::string first;
  // Names at most five keys, in the order they were first needed; the count still covers them all.
  for (std::size_t i = 0; i < missing.size() && i < 5; ++i) {
    first += (i == 0 ? "" : ", ") + missing[i]->key;
  }
  report.Warning(std::to_string(missing.size()) + " of " + std::to_string(needs.size()) +
                 " text keys have no Language row yet (first: " + first +
                 "); --require-all-keys turns them into errors");
}

}  // namespace content
