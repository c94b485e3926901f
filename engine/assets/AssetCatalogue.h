#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/AssetEntry.h"

namespace engine {

// Which assets exist, by address and by reference key. The shipped catalogue is
// templates/catalogue.json in the share folder:
//
//   {"assets": [{"address": "House", "keys": ["b5f1..."], "template": "Prefabs/Buildings/House.json"}],
//    "sprites": [{"address": "Iron Sword", "image": "Sprites/Items/IronSword.png"}]}
//
// Template and image paths are relative to the templates folder. Tests add their own entries.
class AssetCatalogue {
 public:
  // Reads a catalogue file; entries whose files are relative are taken from `baseFolder`.
  // Problems are logged as errors naming the file, and the rest is still read.
  void ReadFile(const std::string& path, const std::string& baseFolder);
  // Adds an entry, or replaces the one of the same address.
  AssetEntry& Add(AssetEntry entry);
  // The entry whose address or reference key is `key`, or nullptr.
  AssetEntry* Find(std::string_view key);
  const std::deque<AssetEntry>& entries() const { return entries_; }
  std::deque<AssetEntry>& entries() { return entries_; }

 private:
  void Index(AssetEntry& entry);

  // A deque keeps entries where they are: loads point at them.
  std::deque<AssetEntry> entries_;
  std::unordered_map<std::string, AssetEntry*> byKey_;
};

}  // namespace engine
