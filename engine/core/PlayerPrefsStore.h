#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine {

// The preferences behind engine::PlayerPrefs, one set per engine, read from disk at first use.
class PlayerPrefsStore {
 public:
  using Value = std::variant<int, float, std::string>;

  // Reads prefs.json from the persistent-data folder the first time it is needed.
  std::map<std::string, Value, std::less<>>& values();
  // False (reported to SaveFailures) when the file could not be written.
  bool Save();
  std::string FilePath() const;
  bool dirty = false;

 private:
  void Load();
  bool loaded_ = false;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
