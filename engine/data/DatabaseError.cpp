/*
 * Builds the exception's text from a message and its statement, and sorts failures by SQLite's
 * primary result code.
 */
#include "engine/data/DatabaseError.h"

#include <sqlite3.h>

namespace engine {

namespace {

std::string Describe(const std::string& message, const std::string& sql) {
  return sql.empty() ? message : message + " [" + sql + "]";
}

}  // namespace

// The base class is initialised before the members, so Describe reads sqlText while it is still
// whole; only then is it moved into sql.
DatabaseError::DatabaseError(const std::string& message, std::string sqlText, int resultCode)
    : std::runtime_error(Describe(message, sqlText)), sql(std::move(sqlText)), code(resultCode) {}

// The low byte of an extended code is the primary one: 2067, a UNIQUE failure, & 0xff gives 19,
// SQLITE_CONSTRAINT.
bool DatabaseError::IsConstraint() const { return (code & 0xff) == SQLITE_CONSTRAINT; }

bool DatabaseError::IsStorageFailure() const {
  switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
      return true;
    default:
      return false;
  }
}

}  // namespace engine
