/*
 * Keeps typed preferences in one map in memory and moves them to and from a JSON file with one
 * section per type. The static calls reach the current engine's store through Store(), and its
 * values() loads the file at first access, so no call has to come before the others. Setters and
 * deletes change the map and raise `dirty`; writing waits for Save.
 */
#include "engine/core/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefsStore.h"
#include "engine/core/SaveFailures.h"

namespace engine {

namespace {

constexpr const char* kFileName = "prefs.json";

PlayerPrefsStore& Store() { return Engine::Current().prefs(); }

// Keeps a file that could not be read beside the one that replaces it: "<file>.damaged", or
// "<file>.damaged2" and so on when that name is taken. The name it got; empty when it could not be moved.
std::string KeepDamaged(const std::string& path) {
  // With "prefs.json.damaged" taken, n = 2 tries "prefs.json.damaged2". The check for a taken name
  // matters because a POSIX rename silently replaces an existing target.
  for (int n = 1; n < 1000; ++n) {
    const std::string target = path + ".damaged" + (n == 1 ? std::string() : std::to_string(n));
    std::error_code error;
    if (std::filesystem::exists(target, error)) continue;
    std::filesystem::rename(path, target, error);
    if (error) {
      Log::Error("The damaged preferences file '{}' could not be kept as '{}': {}", path, target,
                 error.message());
      return {};
    }
    return target;
  }
  return {};
}


// Null when the key is absent or holds another type. The pointer looks into the map, so it must be
// used before the entry is changed or erased; the getters copy the value at once.
template <class T>
const T* Find(std::string_view key) {
  auto& values = Store().values();
  auto it = values.find(key);
  if (it == values.end()) return nullptr;
  return std::get_if<T>(&it->second);
}

void Put(std::string_view key, PlayerPrefsStore::Value value) {
  PlayerPrefsStore& store = Store();
  // Replaces the whole variant, so a key has one type at a time: SetInt("a", 3) followed by
  // SetFloat("a", 0.5f) leaves only the float.
  store.values().insert_or_assign(std::string(key), std::move(value));
  store.dirty = true;
}

}  // namespace

std::string PlayerPrefsStore::FilePath() const { return Application::persistentDataPath() + "/" + kFileName; }

std::map<std::string, PlayerPrefsStore::Value, std::less<>>& PlayerPrefsStore::values() {
  if (!loaded_) Load();
  return values_;
}

void PlayerPrefsStore::Load() {
  // Set before reading, so a missing or damaged file is not tried again on every access.
  loaded_ = true;
  const std::string path = FilePath();
  // Only one copy of the game uses the folder: a temporary file here is what a killed save left.
  std::error_code ignored;
  std::filesystem::remove(path + ".tmp", ignored);
  std::ifstream in(path);
  // A file that does not open, as on a first run, leaves the map empty and logs nothing.
  if (!in) return;
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(in);
    if (!document.is_object()) throw std::runtime_error("the file holds no object of sections");
  } catch (const std::exception& e) {
    in.close();
    // A damaged file must not stop the game, nor be lost: it is kept aside, and the game starts from
    // empty preferences.
    const std::string kept = KeepDamaged(path);
    Log::Error("The preferences file '{}' could not be read ({}); starting with empty preferences{}", path,
               e.what(), kept.empty() ? std::string() : "; the file is kept as '" + kept + "'");
    return;
  }
  // Reads one section into the map; a missing section is skipped without a message. `convert`
  // rejects a value by throwing.
  auto read = [&](const char* section, auto convert) {
    if (!document.contains(section)) return;
    const nlohmann::json& values = document[section];
    if (!values.is_object()) {
      Log::Error("The preferences file '{}': section '{}' is no object and is left out", path, section);
      return;
    }
    for (auto it = values.begin(); it != values.end(); ++it) {
      try {
        // The right side of an assignment is evaluated first, so a `convert` that throws leaves no
        // empty entry behind.
        values_[it.key()] = convert(it.value());
      } catch (const std::exception& e) {
        // One value of the wrong type costs that key only.
        Log::Error("The preferences file '{}': '{}' in '{}' is left out ({})", path, it.key(), section,
                   e.what());
      }
    }
  };
  // The order of the three reads decides duplicates: a key found in both "int" and "string" ends
  // up as the text.
  read("int", [](const nlohmann::json& v) -> Value {
    if (!v.is_number_integer()) throw std::runtime_error("not a whole number: " + v.dump());
    return v.get<int>();
  });
  read("float", [](const nlohmann::json& v) -> Value {
    // Whole numbers pass too, so a 1 in this section loads as 1.0f, while the "int" section
    // refuses 1.0.
    if (!v.is_number()) throw std::runtime_error("not a number: " + v.dump());
    return v.get<float>();
  });
  read("string", [](const nlohmann::json& v) -> Value {
    if (!v.is_string()) throw std::runtime_error("not a text: " + v.dump());
    return v.get<std::string>();
  });
}

bool PlayerPrefsStore::Save() {
  nlohmann::json document = {{"int", nlohmann::json::object()},
                             {"float", nlohmann::json::object()},
                             {"string", nlohmann::json::object()}};
  // values() rather than values_: when Save is the first call, the file is loaded before it is
  // replaced, so its preferences are not lost.
  for (const auto& [key, value] : values()) {
    if (const int* i = std::get_if<int>(&value)) document["int"][key] = *i;
    if (const float* f = std::get_if<float>(&value)) document["float"][key] = *f;
    if (const std::string* s = std::get_if<std::string>(&value)) document["string"][key] = *s;
  }
  const std::string path = FilePath();
  Log::Debug("preferences: writing {}", path);
  try {
    // dump stays inside the try because it throws on text that is not valid UTF-8, which then
    // counts as a failed save.
    AtomicFile::Write(path, document.dump(2) + "\n");
  } catch (const std::exception& e) {
    // The values stay in memory (and dirty); the game goes on without them on disk.
    SaveFailures::Report(path, e.what());
    return false;
  }
  dirty = false;
  return true;
}

// The default also covers a key of another type: after SetFloat("a", 2.0f), GetInt("a", 7) gives
// 7.
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  const int* value = Find<int>(key);
  return value ? *value : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Put(key, value); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const float* value = Find<float>(key);
  return value ? *value : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) { Put(key, value); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

// Looks at the key whatever its type, so it can be true where a getter of another type still gives
// its default.
bool PlayerPrefs::HasKey(std::string_view key) {
  auto& values = Store().values();
  return values.find(key) != values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  auto& values = Store().values();
  auto it = values.find(key);
  // Deleting an absent key does not raise `dirty`, whereas DeleteAll raises it even when the map
  // was already empty.
  if (it == values.end()) return;
  values.erase(it);
  Store().dirty = true;
}

void PlayerPrefs::DeleteAll() {
  // values() loads the file before the clear; otherwise a later first access would bring the old
  // keys back.
  Store().values().clear();
  Store().dirty = true;
}

bool PlayerPrefs::Save() { return Store().Save(); }

std::string PlayerPrefs::filePath() { return Store().FilePath(); }

}  // namespace engine
