#include "game/localisation/TextCache.h"

#include "game/data/DataManager.h"

const SQL::Tablas::Language& TextCache::Get(DataManager& data, std::string_view key) {
  if (source.get() != &data) {
    rows.clear();
    source = &data;
  }
  if (const auto it = rows.find(key); it != rows.end()) return it->second;
  std::string id(key);
  SQL::Tablas::Language row = data.GetText(id);
  return rows.emplace(std::move(id), std::move(row)).first->second;
}

void TextCache::Clear() {
  rows.clear();
  source.reset();
}
