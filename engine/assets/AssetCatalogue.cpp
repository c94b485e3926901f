/*
 * Keeps the list of known assets and finds them by address or by reference key. ReadFile turns
 * each usable item of the JSON catalogue into an entry and passes it to Add, which stores it and
 * indexes its names for Find. The index holds plain pointers into the deque, so entries are
 * replaced in place and never moved.
 */
#include "engine/assets/AssetCatalogue.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::string Under(const std::string& baseFolder, const std::string& relative) {
  const std::filesystem::path path(relative);
  return path.is_absolute() ? relative : (std::filesystem::path(baseFolder) / path).string();
}

// Keys are optional: a missing list gives none, and items that are not texts are skipped without a
// log line.
std::vector<std::string> KeysOf(const nlohmann::json& item) {
  std::vector<std::string> keys;
  if (auto it = item.find("keys"); it != item.end() && it->is_array())
    for (const auto& key : *it)
      if (key.is_string()) keys.push_back(key.get<std::string>());
  return keys;
}

}  // namespace

void AssetCatalogue::ReadFile(const std::string& path, const std::string& baseFolder) {
  std::ifstream in(path);
  if (!in) {
    Log::Warning("asset catalogue '{}' not found: no addressable assets shipped", path);
    return;
  }
  // With exceptions turned off, broken JSON comes back as a discarded value, which is tested next.
  nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    Log::Error("asset catalogue '{}' is not a JSON object", path);
    return;
  }
  const auto read = [&](const char* list, AssetKind kind, const char* fileField) {
    auto it = document.find(list);
    if (it == document.end()) return;
    if (!it->is_array()) {
      Log::Error("asset catalogue '{}': \"{}\" is not a list", path, list);
      return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
      const nlohmann::json& item = (*it)[i];
      auto address = item.find("address");
      auto file = item.find(fileField);
      // find on a value that is not an object gives end(), so the lookups above may run before
      // this test. A bad item is logged and skipped, and the rest of the list is still read.
      if (!item.is_object() || address == item.end() || !address->is_string() || file == item.end() ||
          !file->is_string()) {
        Log::Error("asset catalogue '{}': {}[{}] needs an \"address\" and a \"{}\"", path, list, i,
                   fileField);
        continue;
      }
      AssetEntry entry;
      entry.address = address->get<std::string>();
      entry.keys = KeysOf(item);
      entry.kind = kind;
      entry.source =
          kind == AssetKind::GameObject ? AssetEntry::Source::TemplateFile : AssetEntry::Source::SpriteImage;
      entry.path = Under(baseFolder, file->get<std::string>());
      Add(std::move(entry));
    }
  };
  // Sprites are read second, so an address present in both lists ends up as the sprite.
  read("assets", AssetKind::GameObject, "template");
  read("sprites", AssetKind::Sprite, "image");
}

AssetEntry& AssetCatalogue::Add(AssetEntry entry) {
  // Find also matches reference keys. An entry found by such a key but with another address is a
  // different asset and must not be replaced.
  if (AssetEntry* existing = Find(entry.address); existing && existing->address == entry.address) {
    for (const auto& key : existing->keys) byKey_.erase(key);
    // Whatever was loaded from the old source stays with the loads that hold it.
    entry.load = std::move(existing->load);
    entry.loadedObject = std::move(existing->loadedObject);
    entry.ownsLoadedObject = existing->ownsLoadedObject;
    entry.loadedSprite = std::move(existing->loadedSprite);
    entry.loadCount = existing->loadCount;
    *existing = std::move(entry);
    // The pointer is unchanged, but the new entry may bring other keys, which have to be entered.
    Index(*existing);
    return *existing;
  }
  entries_.push_back(std::move(entry));
  Index(entries_.back());
  return entries_.back();
}

void AssetCatalogue::Index(AssetEntry& entry) {
  // An address takes over a name already in the index, whereas a reference key does not: emplace
  // leaves an existing name with its first holder.
  byKey_[entry.address] = &entry;
  for (const auto& key : entry.keys) byKey_.emplace(key, &entry);
}

AssetEntry* AssetCatalogue::Find(std::string_view key) {
  // find, unlike operator[], adds nothing to the index for an unknown key.
  auto it = byKey_.find(std::string(key));
  return it == byKey_.end() ? nullptr : it->second;
}

}  // namespace engine
