#pragma once

#include "tools/content/ContentReport.h"
#include "tools/content/GameDataRules.h"
#include "tools/content/TableSchema.h"
#include "tools/content/TsvFile.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace content {

// Inserts the rows of a table's files in file order. An empty cell leaves the column out of the row's
// INSERT, so the column's declared default applies.
class TableLoader {
 public:
  TableLoader(SQLite::Database& database, const TableSchema& schema, ContentReport& report,
              GameDataRules& rules);

  void Load(const TsvFile& file);
  // Where each row was read, in order (also the rows that failed).
  const std::vector<SourceLine>& Rows() const { return rows; }

 private:
  // Header position -> column index, or nothing when the header is unusable.
  std::optional<std::vector<int>> MapHeader(const TsvFile& file);
  void LoadRow(const TsvFile& file, const std::vector<int>& columns, const TsvRow& row);
  bool CheckCell(const ColumnSchema& column, const std::string& cell, int row, const SourceLine& where);
  void Insert(const std::vector<int>& given, const std::vector<std::string>& cells, int row,
              const SourceLine& where);
  SQLite::Statement& StatementFor(const std::vector<int>& given);

  SQLite::Database& database;
  const TableSchema& schema;
  ContentReport& report;
  GameDataRules& rules;
  std::vector<SourceLine> rows;
  std::optional<long long> lastKey;
  std::map<std::vector<int>, std::unique_ptr<SQLite::Statement>> statements;
};

}  // namespace content
