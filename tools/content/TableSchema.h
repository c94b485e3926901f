#pragma once

#include <SQLiteCpp/Database.h>

#include <string>
#include <string_view>
#include <vector>

namespace content {

// How a cell is read, from the column's declared SQL type.
enum class ColumnKind { Integer, Real, Bool, Text, Date };

struct ColumnSchema {
  std::string name;
  std::string declaredType;
  ColumnKind kind = ColumnKind::Text;
  bool notNull = false;
  bool hasDefault = false;
  bool key = false;
};

// A table as the schema script declared it (PRAGMA table_info), columns in declaration order.
class TableSchema {
 public:
  static std::vector<std::string> TableNames(SQLite::Database& database);
  static TableSchema Read(SQLite::Database& database, const std::string& table);

  // Index of the column, or -1.
  int Find(std::string_view column) const;
  // The single key column, or -1.
  int KeyColumn() const;

  std::string name;
  std::vector<ColumnSchema> columns;
};

}  // namespace content
