#pragma once

#include <SQLiteCpp/Statement.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The parts of record mapping that do not depend on the record's type, compiled once: the statement texts
// for a table and the matching of result columns to member names.
class RecordSql {
 public:
  // INSERT INTO "table" ("a", "b", ...) VALUES (?, ?, ...)
  static std::string Insert(std::string_view table, const std::string_view* columns, std::size_t count);
  // UPDATE "table" SET "b" = ?, ... WHERE "key" = ?   (every column but the key, in order, then the key)
  static std::string Update(std::string_view table, std::string_view key, const std::string_view* columns,
                            std::size_t count);
  // DELETE FROM "table" WHERE "key" = ?
  static std::string Delete(std::string_view table, std::string_view key);

  // For each of `count` names, the index of the result column of that name, or -1.
  static void MapColumns(const SQLite::Statement& statement, const std::string_view* names, std::size_t count,
                         int* out);
};

}  // namespace engine
