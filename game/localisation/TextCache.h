#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/data/DatabaseConnection.h"
#include "game/data/tables/Language.h"

class GameDataReader;

// The Language rows the text manager has already read. The game never writes to the game data, so a
// row read once stays what the database holds for as long as the connection that gave it: the first
// lookup of a key is the database's (GameDataReader::Text), later ones come from here. A key without a
// row is never kept, so asking for it fails again, as the database would.
class TextCache {
 public:
  // The row of `key`, read through `gameData` the first time. Throws what GameDataReader::Text throws.
  const SQL::Tablas::Language& Get(const GameDataReader& gameData, std::string_view key);
  // Every row whose key begins with `prefix`, read through `gameData` in one query and kept as Get keeps
  // them (rows already kept stay). Throws what the query throws.
  void ReadAllStartingWith(const GameDataReader& gameData, const std::string& prefix);
  void Clear();
  std::size_t size() const { return rows.size(); }

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };

  std::unordered_map<std::string, SQL::Tablas::Language, KeyHash, std::equal_to<>> rows;
  // The game data the rows were read from: another one (another scene) starts afresh.
  engine::Ref<const engine::DatabaseConnection> source;
};
