#pragma once

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/data/DatabaseConnection.h"
#include "engine/data/DateTime.h"
#include "engine/data/TableInfo.h"

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

class GameDataReader;

namespace SQL::Tablas {
struct PlayerCitizenRecord;
struct Playerbuildings;
struct Playercitizens;
struct PlayerItems;
}  // namespace SQL::Tablas

// The one way into the game's two databases: the game data (read only) and the save slot being played.
// It knows which table lives in which database, reads whole tables (optionally filtered) into row
// records, deletes single rows, empties tables, and closes both connections when it goes.
//
// Table names are checked against the table map before any statement reaches SQLite, so a name can never
// carry SQL. Conditions (`argsWhere`) are written by the game's code, never taken from the player; a
// condition that needs a value from outside uses `?` and passes the value to the GetTable overload that
// binds it.
class AccessDb : public engine::Component {
 public:
  // Which database holds a table.
  enum class Store { None, GameData, SaveSlot };

  // Scene data: the game-data connection and the save-slot connection (re-pointed when a slot is chosen).
  engine::Ref<engine::DatabaseConnection> dbManagerStatic;
  engine::Ref<engine::DatabaseConnection> dbManagerUser;

  // A value for HashWhere: text becomes a quoted SQL literal, numbers are written as they are.
  using WhereValue = std::variant<std::string, std::int64_t, double, bool>;

  void OnDestroy() override;

  // The database of a table by the table map; names are compared exactly, letter case included.
  static Store StoreOf(std::string_view tabName);
  // The connection holding `tabName`; nullptr for a name outside the map (or an unset connection).
  engine::DatabaseConnection* SelectDB(std::string_view tabName) const;
  // The connection holding `tabName`, or a DatabaseError naming `sql` when there is none.
  engine::DatabaseConnection& ConnectionFor(std::string_view tabName, std::string_view sql) const;

  // "SELECT * FROM <tabName>[ WHERE <argsWhere>]" on the table's database, every row as a new T in the
  // order SQLite gives them. Any failure (a name outside the map, no connection, an SQL or mapping error)
  // is thrown as an error whose message is "Error en la query: " and the query; the cause is nested in it.
  template <class T>
  std::vector<T> GetTable(const std::string& tabName, const std::string& argsWhere = {}) const {
    return Read<T>(SelectDB(tabName), SelectText(tabName, argsWhere));
  }
  // The same with the condition's `?` parameters bound to `values`.
  template <class T, class First, class... Rest>
  std::vector<T> GetTable(const std::string& tabName, const std::string& argsWhere, const First& first,
                          const Rest&... rest) const {
    return Read<T>(SelectDB(tabName), SelectText(tabName, argsWhere), first, rest...);
  }
  // The reader of the game data behind this facade.
  GameDataReader GameData() const;

  // GetTable on the game-data connection; only game-data tables may be named.
  template <class T>
  std::vector<T> GetStaticTable(const std::string& tabName, const std::string& argsWhere = {}) const {
    engine::DatabaseConnection* connection =
        StoreOf(tabName) == Store::GameData ? dbManagerStatic.get() : nullptr;
    return Read<T>(connection, SelectText(tabName, argsWhere));
  }

  // "DELETE FROM <name>": every row of the table goes. Failures are thrown to the caller.
  void ResetTable(const std::string& name);

  // The row with the record's Id goes, on the save slot. Failures are thrown to the caller.
  void DeleteBuilding(const SQL::Tablas::Playerbuildings& data);
  void DeleteCitizen(const SQL::Tablas::Playercitizens& data);
  void DeleteCitizenRecord(const SQL::Tablas::PlayerCitizenRecord& data);
  void DeleteItemRecord(const SQL::Tablas::PlayerItems& data);
  template <engine::TableRecord T>
  void DeleteRecord(const T& data) {
    SaveSlot().Delete(data);
  }

  // Every column of the record, key included, as a new row of the save slot.
  template <engine::TableRecord T>
  void InsertData(const T& data) {
    SaveSlot().Insert(data);
  }
  // Every non-key column of the save-slot row with the record's key; no such row changes nothing.
  template <engine::TableRecord T>
  void UpdateData(const T& data) {
    SaveSlot().Update(data);
  }

  // "<left> <value> AND <left> <value> ..." from (left side, value) pairs. Text values are quoted, with
  // inner single quotes doubled. An odd number of arguments logs an error and gives nothing.
  static std::optional<std::string> HashWhere(const std::vector<WhereValue>& args);
  // " * " for no names, else the names joined by ",".
  static std::string HashFields(const std::vector<std::string>& args);

  // One column, as text, of the row whose Id is `id`. Only a column of T may be asked for. No row: an error
  // "No existe la tabla: <tabName>".
  template <class T>
  std::string GetFieldById(const std::string& tabName, const std::string& field, int id) const {
    if (!IsColumnOf<T>(field)) {
      throw std::invalid_argument("no column named '" + field + "' in table " + tabName);
    }
    const std::string sql = "SELECT " + field + " FROM " + tabName + " WHERE Id=?";
    const std::vector<T> rows = ConnectionFor(tabName, sql).Query<T>(sql, id);
    if (rows.empty()) {
      throw std::runtime_error("No existe la tabla: " + tabName);
    }
    return FieldText(rows.front(), field);
  }

 private:
  static std::string SelectText(const std::string& tabName, const std::string& argsWhere);
  engine::DatabaseConnection& SaveSlot() const;
  static void LogCause(const std::string& query);

  template <class T, class... Args>
  static std::vector<T> Read(engine::DatabaseConnection* connection, const std::string& query,
                             const Args&... args) {
    try {
      if (connection == nullptr) {
        throw std::runtime_error("no database of the facade holds this table");
      }
      return connection->Query<T>(query, args...);
    } catch (...) {
      LogCause(query);
      std::throw_with_nested(std::runtime_error("Error en la query: " + query));
    }
  }

  template <class T>
  static bool IsColumnOf(const std::string& field) {
    bool found = false;
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(
        [&](auto member) { found = found || field == member.name; });
    return found;
  }

  template <class T>
  static std::string FieldText(const T& row, const std::string& field) {
    std::string text;
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(
        [&](auto member) {
          if (field != member.name) {
            return;
          }
          using M = std::remove_cvref_t<decltype(row.*member.pointer)>;
          const M& value = row.*member.pointer;
          if constexpr (std::is_same_v<M, std::string>) {
            text = value;
          } else if constexpr (std::is_same_v<M, bool>) {
            text = value ? "1" : "0";
          } else if constexpr (std::is_same_v<M, engine::DateTime>) {
            text = value.ToText();
          } else if constexpr (std::is_enum_v<M>) {
            text = std::to_string(static_cast<long long>(value));
          } else {
            text = fmt::format("{}", value);
          }
        });
    return text;
  }
};
