/*
 * Builds the INSERT, UPDATE and DELETE texts for a table and matches result columns to member
 * names. Values are left as ? marks, so the column order in a text is also the order of binding:
 * RecordMapper's BindAll must agree with Insert, and its BindUpdate with Update.
 */
#include "engine/data/RecordSql.h"

namespace engine {

namespace {

void AppendQuoted(std::string& out, std::string_view identifier) {
  out += '"';
  out += identifier;
  out += '"';
}

}  // namespace

std::string RecordSql::Insert(std::string_view table, const std::string_view* columns, std::size_t count) {
  std::string sql = "INSERT INTO ";
  AppendQuoted(sql, table);
  sql += " (";
  std::string marks;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) {
      sql += ", ";
      marks += ", ";
    }
    AppendQuoted(sql, columns[i]);
    marks += '?';
  }
  return sql + ") VALUES (" + marks + ")";
}

std::string RecordSql::Update(std::string_view table, std::string_view key, const std::string_view* columns,
                              std::size_t count) {
  std::string sql = "UPDATE ";
  AppendQuoted(sql, table);
  sql += " SET ";
  // Testing i > 0 would not do here: with key id and columns id, a, b the key is skipped at index
  // 0, and a must still come without a comma.
  bool first = true;
  for (std::size_t i = 0; i < count; ++i) {
    if (columns[i] == key) {
      continue;
    }
    if (!first) {
      sql += ", ";
    }
    first = false;
    AppendQuoted(sql, columns[i]);
    sql += " = ?";
  }
  // The key's mark comes last, so with columns id, a, b it is parameter 3, after a and b.
  sql += " WHERE ";
  AppendQuoted(sql, key);
  return sql + " = ?";
}

std::string RecordSql::Delete(std::string_view table, std::string_view key) {
  std::string sql = "DELETE FROM ";
  AppendQuoted(sql, table);
  sql += " WHERE ";
  AppendQuoted(sql, key);
  return sql + " = ?";
}

void RecordSql::MapColumns(const SQLite::Statement& statement, const std::string_view* names,
                           std::size_t count, int* out) {
  // Besides meaning "no such column" to the caller, -1 tells the loop below that a member is still
  // free.
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = -1;
  }
  const int columnCount = statement.getColumnCount();
  for (int column = 0; column < columnCount; ++column) {
    const char* name = statement.getColumnName(column);
    if (name == nullptr) {
      continue;
    }
    // The first result column of a name wins: if a join returns id, name, id, member id gets
    // column 0 and the later id finds it taken. The comparison is case-sensitive.
    for (std::size_t member = 0; member < count; ++member) {
      if (out[member] < 0 && names[member] == name) {
        out[member] = column;
        break;
      }
    }
  }
}

}  // namespace engine
