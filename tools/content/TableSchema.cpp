#include "tools/content/TableSchema.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <cctype>

namespace content {

namespace {

// Matches by substring, so "VARCHAR(20)" falls through to Text, "BIGINT" is Integer and "DATETIME"
// is Date. An empty or unknown type is Text.
ColumnKind KindOf(std::string type) {
  std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
  // Checked in this order: "boolean" is no integer for an author, though SQLite stores it as one.
  if (type.find("bool") != std::string::npos) {
    return ColumnKind::Bool;
  }
  if (type.find("date") != std::string::npos || type.find("time") != std::string::npos) {
    return ColumnKind::Date;
  }
  if (type.find("int") != std::string::npos) {
    return ColumnKind::Integer;
  }
  if (type.find("real") != std::string::npos || type.find("floa") != std::string::npos ||
      type.find("doub") != std::string::npos) {
    return ColumnKind::Real;
  }
  return ColumnKind::Text;
}

}  // namespace

std::vector<std::string> TableSchema::TableNames(SQLite::Database& database) {
  std::vector<std::string> names;
  SQLite::Statement query(database,
                          "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                          "ORDER BY rowid");
  while (query.executeStep()) {
    names.push_back(query.getColumn(0).getString());
  }
  return names;
}

TableSchema TableSchema::Read(SQLite::Database& database, const std::string& table) {
  TableSchema schema;
  schema.name = table;
  // The table-valued form lets the table name be bound as a parameter. "notnull" is quoted because
  // NOTNULL is an SQLite keyword. An unknown table gives no rows, hence a schema without columns.
  SQLite::Statement query(
      database, "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?) ORDER BY cid");
  query.bind(1, table);
  while (query.executeStep()) {
    ColumnSchema column;
    column.name = query.getColumn(0).getString();
    column.declaredType = query.getColumn(1).getString();
    column.kind = KindOf(column.declaredType);
    column.notNull = query.getColumn(2).getInt() != 0;
    column.hasDefault = !query.getColumn(3).isNull();
    // pk is the column's 1-based place in the primary key, or 0 outside it, so a composite key
    // marks several columns.
    column.key = query.getColumn(4).getInt() != 0;
    schema.columns.push_back(std::move(column));
  }
  return schema;
}

int TableSchema::Find(std::string_view column) const {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].name == column) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int TableSchema::KeyColumn() const {
  int found = -1;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].key) {
      // A second key column means a composite key, which no single index can stand for.
      if (found >= 0) {
        return -1;
      }
      found = static_cast<int>(i);
    }
  }
  return found;
}

}  // namespace content
