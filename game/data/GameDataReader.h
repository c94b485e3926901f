#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/DatabaseConnection.h"
#include "game/data/AccessDb.h"
#include "game/data/tables/Buildings.h"
#include "game/data/tables/ItemText.h"
#include "game/data/tables/Language.h"

// The game data as the game reads it: the rows shipped with the game (texts, building base rows, and the
// tables later loaders read), on the game-data connection only. It reads and never writes, and names
// only game-data tables: the save slot has its own owner (DataManager). Cheap to copy; ask the facade
// for one (`AccessDb::GameData()`).
class GameDataReader {
 public:
  explicit GameDataReader(engine::DatabaseConnection* gameData) : connection(gameData) {}

  // "SELECT * FROM <table>[ WHERE <where>]" with the `?` parameters bound to `values`. A table outside
  // the game data, no connection or a failed query throws, naming the query.
  template <class T, class... Values>
  std::vector<T> Rows(const std::string& table, const std::string& where = {},
                      const Values&... values) const {
    const std::string query = "SELECT * FROM " + table + (where.empty() ? "" : " WHERE " + where);
    if (AccessDb::StoreOf(table) != AccessDb::Store::GameData)
      throw std::invalid_argument("not a game-data table: " + query);
    if (!connection) throw std::runtime_error("there is no game-data connection for: " + query);
    try {
      return connection->Query<T>(query, values...);
    } catch (...) {
      std::throw_with_nested(std::runtime_error("Error en la query: " + query));
    }
  }

  // The text row with key `key`; std::out_of_range when there is none.
  SQL::Tablas::Language Text(const std::string& key) const;
  // The item text row numbered `number`, whose key is stored as its decimal text; std::out_of_range when
  // there is none.
  SQL::Tablas::ItemText ItemText(int number) const;
  // The base row of a building by its name key ("BUILDING_MINE"); nothing when there is none.
  std::optional<SQL::Tablas::Buildings> BuildingBaseRow(const std::string& nameKey) const;

  // The connection read, to tell one game data from another.
  const engine::DatabaseConnection* Connection() const { return connection.get(); }

 private:
  engine::Ref<engine::DatabaseConnection> connection;
};
