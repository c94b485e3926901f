#pragma once

#include "engine/data/DateTime.h"

#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// How each member type of a row record (and each query parameter) travels to and from SQLite: whole numbers
// as integers, bool as 0/1, float and double as reals, text as UTF-8 text, dates as local
// "yyyy-MM-dd HH:mm:ss" text, std::nullopt and nullptr as NULL. Reading NULL leaves the value as it was.
//
// The conversions themselves are out of line, compiled once; only the choice of conversion is a template.
class SqlValue {
 public:
  static void BindInt32(SQLite::Statement& statement, int index, std::int32_t value);
  static void BindInt64(SQLite::Statement& statement, int index, std::int64_t value);
  static void BindReal(SQLite::Statement& statement, int index, double value);
  static void BindBool(SQLite::Statement& statement, int index, bool value);
  // `value` must outlive the statement's run: SQLite reads it where it is.
  static void BindText(SQLite::Statement& statement, int index, const std::string& value);
  static void BindTextCopy(SQLite::Statement& statement, int index, std::string_view value);
  static void BindDate(SQLite::Statement& statement, int index, const DateTime& value);
  static void BindNull(SQLite::Statement& statement, int index);

  static void ReadInt32(const SQLite::Statement& statement, int column, std::int32_t& out);
  static void ReadInt64(const SQLite::Statement& statement, int column, std::int64_t& out);
  static void ReadFloat(const SQLite::Statement& statement, int column, float& out);
  static void ReadDouble(const SQLite::Statement& statement, int column, double& out);
  static void ReadBool(const SQLite::Statement& statement, int column, bool& out);
  static void ReadText(const SQLite::Statement& statement, int column, std::string& out);
  // Throws DatabaseError naming `columnName` for text that is no date.
  static void ReadDate(const SQLite::Statement& statement, int column, DateTime& out, const char* columnName);

  template <class V>
  static void Bind(SQLite::Statement& statement, int index, const V& value) {
    using T = std::remove_cvref_t<V>;
    if constexpr (std::is_same_v<T, bool>) {
      BindBool(statement, index, value);
    } else if constexpr (std::is_enum_v<T>) {
      BindInt64(statement, index, static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
      if constexpr (std::is_signed_v<T> && sizeof(T) <= sizeof(std::int32_t)) {
        BindInt32(statement, index, value);
      } else {
        BindInt64(statement, index, static_cast<std::int64_t>(value));
      }
    } else if constexpr (std::is_floating_point_v<T>) {
      BindReal(statement, index, static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
      BindText(statement, index, value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
      BindDate(statement, index, value);
    } else if constexpr (std::is_same_v<T, std::nullptr_t> || std::is_same_v<T, std::nullopt_t>) {
      BindNull(statement, index);
    } else if constexpr (IsOptional<T>::value) {
      if (value) {
        Bind(statement, index, *value);
      } else {
        BindNull(statement, index);
      }
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      BindTextCopy(statement, index, std::string_view(value));
    } else {
      static_assert(sizeof(T) == 0, "no SQLite form for this parameter type");
    }
  }

  template <class V>
  static void Read(const SQLite::Statement& statement, int column, V& out, const char* columnName) {
    if constexpr (std::is_same_v<V, bool>) {
      ReadBool(statement, column, out);
    } else if constexpr (std::is_same_v<V, std::int32_t>) {
      ReadInt32(statement, column, out);
    } else if constexpr (std::is_same_v<V, std::int64_t>) {
      ReadInt64(statement, column, out);
    } else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) {
      std::int64_t value = static_cast<std::int64_t>(out);
      ReadInt64(statement, column, value);
      out = static_cast<V>(value);
    } else if constexpr (std::is_same_v<V, float>) {
      ReadFloat(statement, column, out);
    } else if constexpr (std::is_same_v<V, double>) {
      ReadDouble(statement, column, out);
    } else if constexpr (std::is_same_v<V, std::string>) {
      ReadText(statement, column, out);
    } else if constexpr (std::is_same_v<V, DateTime>) {
      ReadDate(statement, column, out, columnName);
    } else if constexpr (IsOptional<V>::value) {
      if (!statement.isColumnNull(column)) {
        typename V::value_type value{};
        Read(statement, column, value, columnName);
        out = std::move(value);
      }
    } else {
      static_assert(sizeof(V) == 0, "no SQLite form for this member type");
    }
  }

 private:
  template <class T>
  struct IsOptional : std::false_type {};
  template <class T>
  struct IsOptional<std::optional<T>> : std::true_type {};
};

}  // namespace engine
