#pragma once

#include <string>
#include <string_view>

namespace engine {

// Small typed preferences (int, float, string) kept in "prefs.json" in the persistent-data folder.
// They are read from disk at first use; Save writes them atomically (temporary file, fsync, rename).
// Writing a key replaces its value whatever its type; reading it as another type gives the default.
//
// A file that cannot be read at all is kept as "prefs.json.damaged" and the game starts from empty
// preferences; a value of the wrong type in it drops that key only. Both are logged as errors.
class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes the preferences to disk. When the file cannot be written (a read-only or full folder) the
  // failure is logged with the file and the system's error and reported to SaveFailures, the values stay
  // in memory, and the result is false; nothing is thrown.
  static bool Save();
  // The file Save writes.
  static std::string filePath();
};

}  // namespace engine
