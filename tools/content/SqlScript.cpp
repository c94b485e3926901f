/*
 * Reads a whole script into memory and lets SQLite cut it into statements, running each before the
 * next is compiled, so a statement can use tables made earlier in the script. The first failure is
 * reported and ends the run. Nothing is rolled back here, so earlier statements stand unless a
 * surrounding transaction undoes them.
 */
#include "tools/content/SqlScript.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

namespace content {

namespace {

// "INSERT INTO Objectives (..." -> "Objectives"; empty for statements that write no table's rows.
std::string InsertedTable(const std::string& statement) {
  std::istringstream words(statement);
  std::string insert, into, table;
  words >> insert >> into >> table;
  auto upper = [](std::string word) {
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::toupper(c); });
    return word;
  };
  if (upper(insert) != "INSERT" || upper(into) != "INTO") {
    return {};
  }
  // The name may touch its column list, so "Objectives(Id" is cut at the bracket; without a
  // bracket the whole word stays.
  table = table.substr(0, table.find('('));
  table.erase(std::remove(table.begin(), table.end(), '"'), table.end());
  return table;
}

}  // namespace

bool SqlScript::Run(SQLite::Database& database, const std::filesystem::path& path,
                    const std::string& displayName, ContentReport& report) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    report.Error("cannot read the file", {displayName, 0});
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();

  sqlite3* handle = database.getHandle();
  // Rows written so far per table, so a failing INSERT can name the first row it would have written.
  std::map<std::string, int> rowsByTable;
  const char* at = text.c_str();
  const char* const end = text.c_str() + text.size();
  while (at < end) {
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    // Only the first statement is compiled, and `tail` is set just past it, which is where the
    // next round starts.
    const int prepared = sqlite3_prepare_v2(handle, at, static_cast<int>(end - at), &statement, &tail);
    // The statement's first line, past the blank lines and comments before it.
    const char* start = at;
    while (start < tail && (std::isspace(static_cast<unsigned char>(*start)) ||
                            (*start == '-' && start + 1 < tail && start[1] == '-'))) {
      if (*start == '-') {
        while (start < tail && *start != '\n') {
          ++start;
        }
      } else {
        ++start;
      }
    }
    const int line = 1 + static_cast<int>(std::count(text.c_str(), start, '\n'));
    const SourceLine where{displayName, line};
    if (prepared != SQLITE_OK) {
      report.Error(displayName + ": " + sqlite3_errmsg(handle), where);
      return false;
    }
    if (statement == nullptr) {
      break;  // only comments or blanks were left
    }
    const std::string sql(at, tail);
    // Rows that a statement returns are stepped over and dropped; the loop ends on completion or
    // on an error.
    int result = SQLITE_ROW;
    while (result == SQLITE_ROW) {
      result = sqlite3_step(statement);
    }
    // The text is copied before finalizing because later calls on the connection may replace it.
    const std::string message = sqlite3_errmsg(handle);
    sqlite3_finalize(statement);
    if (const auto table = InsertedTable(sql); !table.empty()) {
      if (result != SQLITE_DONE) {
        // After INSERTs of 3 and 2 rows into a table, a failing one is reported at row 6.
        report.RowError(table, rowsByTable[table] + 1, message + ", in the statement starting here", where);
        return false;
      }
      rowsByTable[table] += sqlite3_changes(handle);
    } else if (result != SQLITE_DONE) {
      report.Error(displayName + ": " + message, where);
      return false;
    }
    at = tail;
  }
  return true;
}

}  // namespace content
