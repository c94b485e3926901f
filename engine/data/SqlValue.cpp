/*
 * Carries single values between C++ and a statement's parameters and columns. RecordMapper calls
 * these functions by member kind, and the Bind and Read templates by static type. The readers
 * write to their output only when the column is not NULL, so a caller's default survives; ReadDate
 * can also reject a value by throwing.
 */
#include "engine/data/SqlValue.h"

#include "engine/data/DatabaseError.h"

#include <SQLiteCpp/Column.h>

namespace engine {

void SqlValue::BindInt32(SQLite::Statement& statement, int index, std::int32_t value) {
  statement.bind(index, value);
}

void SqlValue::BindInt64(SQLite::Statement& statement, int index, std::int64_t value) {
  statement.bind(index, value);
}

// Floats come through here too: widening to double is exact, so the cast in ReadFloat gets the
// same number back.
void SqlValue::BindReal(SQLite::Statement& statement, int index, double value) {
  statement.bind(index, value);
}

void SqlValue::BindBool(SQLite::Statement& statement, int index, bool value) {
  statement.bind(index, value ? 1 : 0);
}

void SqlValue::BindText(SQLite::Statement& statement, int index, const std::string& value) {
  statement.bindNoCopy(index, value);
}

// A string_view may point into a passing buffer, so SQLite is given its own copy, unlike in
// BindText.
void SqlValue::BindTextCopy(SQLite::Statement& statement, int index, std::string_view value) {
  statement.bind(index, std::string(value));
}

void SqlValue::BindDate(SQLite::Statement& statement, int index, const DateTime& value) {
  // The text is a temporary that dies at the end of this line, so it needs the copying bind;
  // bindNoCopy would leave SQLite a dangling pointer. It is UTC with a Z, except for the
  // never-saved date.
  statement.bind(index, value.ToStoredText());
}

void SqlValue::BindNull(SQLite::Statement& statement, int index) { statement.bind(index); }

void SqlValue::ReadInt32(const SQLite::Statement& statement, int column, std::int32_t& out) {
  const auto value = statement.getColumn(column);
  if (!value.isNull()) {
    out = value.getInt();
  }
}

void SqlValue::ReadInt64(const SQLite::Statement& statement, int column, std::int64_t& out) {
  const auto value = statement.getColumn(column);
  if (!value.isNull()) {
    out = value.getInt64();
  }
}

void SqlValue::ReadFloat(const SQLite::Statement& statement, int column, float& out) {
  const auto value = statement.getColumn(column);
  if (!value.isNull()) {
    out = static_cast<float>(value.getDouble());
  }
}

void SqlValue::ReadDouble(const SQLite::Statement& statement, int column, double& out) {
  const auto value = statement.getColumn(column);
  if (!value.isNull()) {
    out = value.getDouble();
  }
}

void SqlValue::ReadBool(const SQLite::Statement& statement, int column, bool& out) {
  const auto value = statement.getColumn(column);
  if (!value.isNull()) {
    // Any non-zero number is true. Reading 64 bits matters for a value such as 4294967296, whose
    // low 32 bits are all zero.
    out = value.getInt64() != 0;
  }
}

void SqlValue::ReadText(const SQLite::Statement& statement, int column, std::string& out) {
  const auto value = statement.getColumn(column);
  if (!value.isNull()) {
    out = value.getString();
  }
}

void SqlValue::ReadDate(const SQLite::Statement& statement, int column, DateTime& out,
                        const char* columnName) {
  const auto value = statement.getColumn(column);
  if (value.isNull()) {
    return;
  }
  // An integer column is taken as Unix seconds and needs no parsing or time zone.
  if (value.isInteger()) {
    out = DateTime::FromUnixSeconds(value.getInt64());
    return;
  }
  const std::string text = value.getString();
  // Empty text counts as no value and, like NULL, leaves the output alone.
  if (text.empty()) {
    return;
  }
  const auto parsed = DateTime::Parse(text);
  if (!parsed) {
    // No statement or code is passed, so Code() is 0 and both IsConstraint and IsStorageFailure
    // answer false for this error.
    throw DatabaseError(std::string("column ") + columnName + " holds \"" + text + "\", which is no date");
  }
  out = *parsed;
}

}  // namespace engine
