/*
 * Keeps Language rows in a hash map tied to one database connection: both readers first drop the
 * rows if the connection has changed, and a reference returned by Get dies with that drop or with
 * Clear.
 */
#include "game/localisation/TextCache.h"

#include "game/data/GameDataReader.h"

const SQL::Tablas::Language& TextCache::Get(const GameDataReader& gameData, std::string_view key) {
  if (!source || source.get() != gameData.Connection()) {
    rows.clear();
    source = gameData.Connection();
  }
  if (const auto it = rows.find(key); it != rows.end()) return it->second;
  std::string id(key);
  SQL::Tablas::Language row = gameData.Text(id);
  return rows.emplace(std::move(id), std::move(row)).first->second;
}

void TextCache::ReadAllStartingWith(const GameDataReader& gameData, const std::string& prefix) {
  if (!source || source.get() != gameData.Connection()) {
    rows.clear();
    source = gameData.Connection();
  }
  for (auto& row : gameData.Rows<SQL::Tablas::Language>("Language", "substr(Id, 1, ?) = ?",
                                                        static_cast<int>(prefix.size()), prefix)) {
    // The key is a copy because the next line moves the whole row, Id included, into the map.
    std::string id = row.Id;
    rows.try_emplace(std::move(id), std::move(row));
  }
}

void TextCache::Clear() {
  rows.clear();
  source.reset();
}
