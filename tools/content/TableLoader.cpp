/*
 * Loads rows of tab-separated text into one database table. The header is mapped to schema columns
 * once per file; each row is then put in schema order, checked, and inserted only if it passes.
 * Errors are reported row by row and loading goes on until the report says there are too many. Row
 * numbers and the last key seen are kept in the loader, so they run on if Load is called for
 * several files.
 */
#include "tools/content/TableLoader.h"

#include <SQLiteCpp/Exception.h>

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace content {

namespace {

// from_chars does not accept a leading plus, so it is skipped first. The whole cell must be used
// up: "12a" and "12.0" are both refused.
std::optional<long long> ParseWhole(const std::string& cell) {
  const char* first = cell.data();
  const char* last = cell.data() + cell.size();
  if (first != last && *first == '+') {
    ++first;
  }
  long long value = 0;
  auto result = std::from_chars(first, last, value);
  if (result.ec != std::errc{} || result.ptr != last || first == last) {
    return std::nullopt;
  }
  return value;
}

// strtod skips leading blanks and accepts "inf" and "nan", so blanks are refused beforehand and
// values that are not finite afterwards, including an overflow such as "1e999".
std::optional<double> ParseReal(const std::string& cell) {
  if (cell.empty() || std::isspace(static_cast<unsigned char>(cell[0]))) {
    return std::nullopt;
  }
  char* end = nullptr;
  const double value = std::strtod(cell.c_str(), &end);
  if (end != cell.c_str() + cell.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Checks only the shape, digit for digit and mark for mark; a month of 99 passes.
bool IsDate(const std::string& cell) {
  // yyyy-MM-dd HH:mm:ss
  static const char pattern[] = "dddd-dd-dd dd:dd:dd";
  // sizeof counts the closing zero, so one is taken off to leave 19 characters.
  if (cell.size() != sizeof pattern - 1) {
    return false;
  }
  for (std::size_t i = 0; i < cell.size(); ++i) {
    const bool digit = cell[i] >= '0' && cell[i] <= '9';
    if (pattern[i] == 'd' ? !digit : cell[i] != pattern[i]) {
      return false;
    }
  }
  return true;
}

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

}  // namespace

TableLoader::TableLoader(SQLite::Database& db, const TableSchema& table, ContentReport& out,
                         GameDataRules& checks)
    : database(db), schema(table), report(out), rules(checks) {}

void TableLoader::Load(const TsvFile& file) {
  const auto columns = MapHeader(file);
  for (const auto& row : file.rows) {
    if (report.TooMany()) {
      return;
    }
    if (!columns) {
      // The rows still count, so later row numbers stay right in the messages.
      rows.push_back(file.At(row.line));
      continue;
    }
    LoadRow(file, *columns, row);
  }
}

// Entry i of the result is the schema index of the file's cell i: for a schema of Id, Name, the
// header "Name, Id" gives {1, 0}. An unknown column adds -1, but the list is then not returned, so
// callers never index with it.
std::optional<std::vector<int>> TableLoader::MapHeader(const TsvFile& file) {
  std::vector<int> columns;
  std::vector<bool> named(schema.columns.size(), false);
  bool ok = true;
  for (const auto& cell : file.header) {
    const int column = schema.Find(cell);
    if (column < 0) {
      report.Error(schema.name + " header: unknown column \"" + cell + "\"", file.At(file.headerLine));
      ok = false;
    } else if (named[column]) {
      report.Error(schema.name + " header: column \"" + cell + "\" named twice", file.At(file.headerLine));
      ok = false;
    } else {
      named[column] = true;
    }
    columns.push_back(column);
  }
  if (!ok) {
    return std::nullopt;
  }
  return columns;
}

void TableLoader::LoadRow(const TsvFile& file, const std::vector<int>& columns, const TsvRow& row) {
  // The place is stored before any check, so refused rows count too and `number` starts at 1.
  rows.push_back(file.At(row.line));
  const int number = static_cast<int>(rows.size());
  const auto where = rows.back();
  if (row.cells.size() != columns.size()) {
    report.RowError(schema.name, number,
                    std::to_string(row.cells.size()) + " cells where the header names " +
                        std::to_string(columns.size()) + " columns",
                    where);
    return;
  }

  // Columns the header leaves out stay empty here and are treated just like empty cells, so a
  // missing required column shows up as an error on the rows.
  std::vector<std::string> cells(schema.columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    cells[columns[i]] = row.cells[i];
  }
  if (!rules.CheckRow(schema, number, cells, where)) {
    return;
  }

  bool ok = true;
  std::vector<int> given;
  for (std::size_t i = 0; i < schema.columns.size(); ++i) {
    const auto& column = schema.columns[i];
    if (cells[i].empty()) {
      if (column.key) {
        report.RowError(schema.name, number, "the key column " + column.name + " is empty", where);
        ok = false;
      } else if (column.notNull && !column.hasDefault) {
        report.RowError(schema.name, number,
                        "column " + column.name + " is empty, and it may not be null and has no default",
                        where);
        ok = false;
      }
      // An empty cell is left out of `given`, so the INSERT does not name its column and the
      // database fills in the default or NULL.
      continue;
    }
    if (!CheckCell(column, cells[i], number, where)) {
      ok = false;
      continue;
    }
    given.push_back(static_cast<int>(i));
  }
  if (!ok) {
    return;
  }

  // Tables keyed by a number come back from SQLite in key order whatever order they were written in, and
  // the game reads some of them by position: the file must show the order the game will see.
  const int key = schema.KeyColumn();
  if (key >= 0 && schema.columns[key].kind == ColumnKind::Integer) {
    const long long value = *ParseWhole(cells[key]);
    // Only a smaller key is refused here; an equal one goes on to the INSERT, where the table's
    // own constraints decide. With keys 1, 3, 2, 4 the 2 is refused and lastKey stays 3, so the 4
    // still passes.
    if (lastKey && value < *lastKey) {
      report.RowError(schema.name, number,
                      schema.columns[key].name + " " + cells[key] + " comes after " +
                          std::to_string(*lastKey) +
                          "; rows are read in key order, so the file must list them in that order",
                      where);
      return;
    }
    lastKey = value;
  }
  Insert(given, cells, number, where);
}

bool TableLoader::CheckCell(const ColumnSchema& column, const std::string& cell, int row,
                            const SourceLine& where) {
  auto fail = [&](const std::string& what) {
    report.RowError(schema.name, row, "column " + column.name + ": \"" + cell + "\" " + what, where);
    return false;
  };
  switch (column.kind) {
    case ColumnKind::Integer: {
      // The cell is parsed as 64 bits so that a number such as 2147483648 gets the message about
      // range, not the one about whole numbers.
      const auto value = ParseWhole(cell);
      if (!value) {
        return fail("is not a whole number");
      }
      if (*value < std::numeric_limits<std::int32_t>::min() ||
          *value > std::numeric_limits<std::int32_t>::max()) {
        return fail("does not fit a 32-bit whole number");
      }
      return true;
    }
    case ColumnKind::Real:
      return ParseReal(cell) ? true : fail("is not a number");
    case ColumnKind::Bool:
      return cell == "0" || cell == "1" ? true : fail("is not 0 or 1");
    case ColumnKind::Date:
      return IsDate(cell) ? true : fail("is not a date written yyyy-MM-dd HH:mm:ss");
    case ColumnKind::Text:
      return true;
  }
  return true;
}

// Binds the values in the order of `given`, the same order in which StatementFor wrote the
// question marks; parameters count from 1. The parsed values are dereferenced without a test
// because CheckCell has already accepted these cells.
void TableLoader::Insert(const std::vector<int>& given, const std::vector<std::string>& cells, int row,
                         const SourceLine& where) {
  try {
    auto& statement = StatementFor(given);
    int index = 1;
    for (const int i : given) {
      const auto& column = schema.columns[i];
      switch (column.kind) {
        case ColumnKind::Integer:
          statement.bind(index, static_cast<std::int64_t>(*ParseWhole(cells[i])));
          break;
        case ColumnKind::Bool:
          statement.bind(index, cells[i] == "1" ? 1 : 0);
          break;
        case ColumnKind::Real:
          statement.bind(index, *ParseReal(cells[i]));
          break;
        case ColumnKind::Text:
        case ColumnKind::Date:
          statement.bind(index, cells[i]);
          break;
      }
      ++index;
    }
    statement.exec();
    statement.reset();
  } catch (const SQLite::Exception& error) {
    // A statement that failed is dropped from the cache, so the next row with the same columns
    // prepares a new one.
    statements.erase(given);
    const bool duplicate = error.getExtendedErrorCode() == SQLITE_CONSTRAINT_PRIMARYKEY ||
                           error.getExtendedErrorCode() == SQLITE_CONSTRAINT_UNIQUE;
    report.RowError(schema.name, row, std::string(duplicate ? "duplicate key: " : "") + error.what(), where);
  }
}

// Keeps one prepared statement for each set of filled columns, so rows that fill the same ones
// reuse it. For columns Id and Cost of table T the text is INSERT INTO "T" ("Id", "Cost") VALUES
// (?, ?).
SQLite::Statement& TableLoader::StatementFor(const std::vector<int>& given) {
  auto& slot = statements[given];
  if (!slot) {
    std::string names;
    std::string marks;
    for (const int i : given) {
      if (!names.empty()) {
        names += ", ";
        marks += ", ";
      }
      names += Quoted(schema.columns[i].name);
      marks += "?";
    }
    // SQL allows no empty column list, so a row with nothing filled in needs the DEFAULT VALUES
    // form.
    const std::string sql =
        given.empty() ? "INSERT INTO " + Quoted(schema.name) + " DEFAULT VALUES"
                      : "INSERT INTO " + Quoted(schema.name) + " (" + names + ") VALUES (" + marks + ")";
    slot = std::make_unique<SQLite::Statement>(database, sql);
  }
  return *slot;
}

}  // namespace content
