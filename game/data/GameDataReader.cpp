/*
 * Looks up single rows by key through Rows, passing the key as a bound parameter; the two text
 * lookups throw on a missing row, while the building lookup returns an empty optional.
 */
#include "game/data/GameDataReader.h"

SQL::Tablas::Language GameDataReader::Text(const std::string& key) const {
  auto rows = Rows<SQL::Tablas::Language>("Language", "Id=?", key);
  if (rows.empty()) throw std::out_of_range("no text with key " + key);
  // rows.front() is not a plain local, so without std::move the row would be copied.
  return std::move(rows.front());
}

SQL::Tablas::ItemText GameDataReader::ItemText(int number) const {
  // Item text keys are stored as text: the number travels as its decimal digits.
  const std::string key = std::to_string(number);
  auto rows = Rows<SQL::Tablas::ItemText>("ItemText", "Id=?", key);
  if (rows.empty()) throw std::out_of_range("no item text with key " + key);
  return std::move(rows.front());
}

std::optional<SQL::Tablas::Buildings> GameDataReader::BuildingBaseRow(const std::string& nameKey) const {
  auto rows = Rows<SQL::Tablas::Buildings>("Buildings", "Name=?", nameKey);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}
