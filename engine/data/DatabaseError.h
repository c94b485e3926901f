#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A failed statement or an unusable connection. The message is SQLite's own text followed by the statement
// it came from, so a log line says which query broke; `Code()` is SQLite's extended result code (0 when the
// failure did not come from SQLite, for example a statement run on a closed connection).
class DatabaseError : public std::runtime_error {
 public:
  DatabaseError(const std::string& message, std::string sql = {}, int code = 0);

  const std::string& Sql() const { return sql; }
  int Code() const { return code; }
  // True for UNIQUE, PRIMARY KEY, NOT NULL and CHECK failures: the data broke a rule of the schema.
  bool IsConstraint() const;
  // True when the disk, not the statement, refused: a read-only database or folder, a full disk, an I/O
  // error, a file that cannot be opened.
  bool IsStorageFailure() const;

 private:
  std::string sql;
  int code;
};

}  // namespace engine
