/*
 * Routes table names to one of two database connections and builds the SQL text around them.
 * StoreOf looks a name up in TableMap, SelectDB turns the result into a connection, and
 * ConnectionFor makes an absent one an exception. The record methods take no table name and go
 * straight to the save slot. No rows are kept here; the only state is the two connection
 * references.
 */
#include "game/data/AccessDb.h"

#include "game/data/GameDataReader.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/data/DatabaseError.h"
#include "game/data/tables/PlayerCitizenRecord.h"
#include "game/data/tables/PlayerItems.h"
#include "game/data/tables/Playerbuildings.h"
#include "game/data/tables/Playercitizens.h"

#include <array>
#include <utility>

THORNVALE_COMPONENT(AccessDb, dbManagerStatic, dbManagerUser);

namespace {

// Every table of the game and the database it lives in.
constexpr std::array<std::pair<std::string_view, AccessDb::Store>, 22> TableMap{{
    {"Buildings", AccessDb::Store::GameData},       {"Citizens", AccessDb::Store::GameData},
    {"Items", AccessDb::Store::GameData},           {"ItemCombos", AccessDb::Store::GameData},
    {"ItemText", AccessDb::Store::GameData},        {"KingdomEvents", AccessDb::Store::GameData},
    {"Language", AccessDb::Store::GameData},        {"Requirements", AccessDb::Store::GameData},
    {"Rewards", AccessDb::Store::GameData},         {"Skills", AccessDb::Store::GameData},
    {"Spells", AccessDb::Store::GameData},          {"Kingdom", AccessDb::Store::SaveSlot},
    {"Playercitizens", AccessDb::Store::SaveSlot},  {"PlayerCitizenRecord", AccessDb::Store::SaveSlot},
    {"Playerbuildings", AccessDb::Store::SaveSlot}, {"PlayerItems", AccessDb::Store::SaveSlot},
    {"PlayerMounts", AccessDb::Store::SaveSlot},    {"PlayerOptions", AccessDb::Store::SaveSlot},
    {"EnemyWaves", AccessDb::Store::SaveSlot},      {"Objectives", AccessDb::Store::SaveSlot},
    {"SpecialOffers", AccessDb::Store::SaveSlot},   {"CitizenCommands", AccessDb::Store::SaveSlot},
}};

// A left side of HashWhere, written as it is.
std::string Plain(const AccessDb::WhereValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        // Text passes through unquoted because the left side of a condition carries both the
        // column and its operator.
        if constexpr (std::is_same_v<V, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<V, bool>) {
          // fmt would print a bool as true or false; the SQL text gets 1 or 0.
          return v ? "1" : "0";
        } else {
          return fmt::format("{}", v);
        }
      },
      value);
}

// A value of HashWhere: text as an SQL string literal.
std::string Literal(const AccessDb::WhereValue& value) {
  const auto* text = std::get_if<std::string>(&value);
  if (text == nullptr) {
    return Plain(value);
  }
  std::string quoted = "'";
  for (const char c : *text) {
    quoted += c;
    if (c == '\'') {
      quoted += '\'';
    }
  }
  quoted += '\'';
  return quoted;
}

}  // namespace

void AccessDb::OnDestroy() {
  // Nothing stays open across scenes: the next scene's connections open the files again.
  for (engine::DatabaseConnection* connection : {dbManagerUser.get(), dbManagerStatic.get()}) {
    // Either reference may be unset, for instance in a scene that uses only one database.
    if (connection != nullptr) {
      connection->Close();
      connection->Release();
    }
  }
}

AccessDb::Store AccessDb::StoreOf(std::string_view tabName) {
  for (const auto& [table, store] : TableMap) {
    if (table == tabName) {
      return store;
    }
  }
  // An unknown name ends as None, which SelectDB turns into nullptr and ConnectionFor into an
  // exception.
  return Store::None;
}

engine::DatabaseConnection* AccessDb::SelectDB(std::string_view tabName) const {
  switch (StoreOf(tabName)) {
    case Store::GameData:
      return dbManagerStatic.get();
    case Store::SaveSlot:
      return dbManagerUser.get();
    case Store::None:
      break;
  }
  return nullptr;
}

// The statement is not run here; it only goes into the error, so the log can show what was being
// attempted.
engine::DatabaseConnection& AccessDb::ConnectionFor(std::string_view tabName, std::string_view sql) const {
  engine::DatabaseConnection* connection = SelectDB(tabName);
  if (connection == nullptr) {
    throw engine::DatabaseError("no database of the facade holds table '" + std::string(tabName) + "'",
                                std::string(sql));
  }
  return *connection;
}

engine::DatabaseConnection& AccessDb::SaveSlot() const {
  if (!dbManagerUser) {
    throw engine::DatabaseError("the facade has no save-slot connection");
  }
  return *dbManagerUser;
}

std::string AccessDb::SelectText(const std::string& tabName, const std::string& argsWhere) {
  // The text is built even for an unknown table, but Read throws on the null connection before any
  // of it runs.
  std::string query = "SELECT * FROM " + tabName;
  if (!argsWhere.empty()) {
    query += " WHERE ";
    query += argsWhere;
  }
  return query;
}

void AccessDb::LogCause(const std::string& query) {
  // The error thrown names only the query; the reason is kept for a traced run.
  try {
    // Rethrows the exception being handled to learn its type, so this may be called only from
    // inside a catch block; with no active exception the program would terminate.
    throw;
  } catch (const std::exception& error) {
    engine::Log::Debug("AccessDb: {} failed: {}", query, error.what());
  } catch (...) {
    engine::Log::Debug("AccessDb: {} failed", query);
  }
}

void AccessDb::ResetTable(const std::string& name) {
  const std::string sql = "DELETE FROM " + name;
  // The lookup comes first, so a name outside the map throws before any DELETE is executed. The
  // name decides which database is touched, unlike in DeleteRecord.
  ConnectionFor(name, sql).Execute(sql);
}

// The header only forward-declares these record types. They are complete here, which the
// DeleteRecord template needs.
void AccessDb::DeleteBuilding(const SQL::Tablas::Playerbuildings& data) { DeleteRecord(data); }

void AccessDb::DeleteCitizen(const SQL::Tablas::Playercitizens& data) { DeleteRecord(data); }

void AccessDb::DeleteCitizenRecord(const SQL::Tablas::PlayerCitizenRecord& data) { DeleteRecord(data); }

void AccessDb::DeleteItemRecord(const SQL::Tablas::PlayerItems& data) { DeleteRecord(data); }

std::optional<std::string> AccessDb::HashWhere(const std::vector<WhereValue>& args) {
  // An empty list passes this check and gives an empty condition, which SelectText takes as no
  // filter; nullopt is kept for a wrong call.
  if (args.size() % 2 != 0) {
    engine::Log::Error("Db Error: args requires an even number of arguments!");
    return std::nullopt;
  }
  std::string condition;
  for (std::size_t i = 0; i < args.size(); i += 2) {
    if (i > 0) {
      condition += " AND ";
    }
    // No operator is added, so the left side must end with one: {"Id =", 5, "Name =", "O'Neil"}
    // gives Id = 5 AND Name = 'O''Neil'.
    condition += Plain(args[i]);
    condition += ' ';
    condition += Literal(args[i + 1]);
  }
  return condition;
}

std::string AccessDb::HashFields(const std::vector<std::string>& args) {
  if (args.empty()) {
    return " * ";
  }
  std::string fields;
  for (const auto& name : args) {
    if (!fields.empty()) {
      fields += ',';
    }
    fields += name;
  }
  return fields;
}

// A new reader is made on each call from the current connection, which may be null.
GameDataReader AccessDb::GameData() const { return GameDataReader(dbManagerStatic.get()); }
