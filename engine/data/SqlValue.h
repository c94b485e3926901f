#pragma once

#include "engine/data/DatabaseError.h"
#include "engine/data/DateTime.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// How each member type of a row record (and each query parameter) travels to and from SQLite: whole numbers
// as integers, bool as 0/1, float and double as reals, text as UTF-8 text, dates as local
// "yyyy-MM-dd HH:mm:ss" text, std::nullopt and nullptr as NULL.
class SqlValue {
public:
    template <class V>
    static void Bind(SQLite::Statement& statement, int index, const V& value)
    {
        using T = std::remove_cvref_t<V>;
        if constexpr (std::is_same_v<T, bool>) {
            statement.bind(index, value ? 1 : 0);
        } else if constexpr (std::is_enum_v<T>) {
            statement.bind(index, static_cast<std::int64_t>(value));
        } else if constexpr (std::is_integral_v<T>) {
            if constexpr (std::is_signed_v<T> && sizeof(T) <= sizeof(std::int32_t)) {
                statement.bind(index, static_cast<std::int32_t>(value));
            } else {
                statement.bind(index, static_cast<std::int64_t>(value));
            }
        } else if constexpr (std::is_floating_point_v<T>) {
            statement.bind(index, static_cast<double>(value));
        } else if constexpr (std::is_same_v<T, std::string>) {
            // The caller's string outlives the statement's run, so SQLite may read it where it is.
            statement.bindNoCopy(index, value);
        } else if constexpr (std::is_same_v<T, DateTime>) {
            statement.bind(index, value.ToText());
        } else if constexpr (std::is_same_v<T, std::nullptr_t> || std::is_same_v<T, std::nullopt_t>) {
            statement.bind(index);
        } else if constexpr (IsOptional<T>::value) {
            if (value) {
                Bind(statement, index, *value);
            } else {
                statement.bind(index);
            }
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            const std::string_view text = value;
            statement.bind(index, std::string(text));
        } else {
            static_assert(sizeof(T) == 0, "no SQLite form for this parameter type");
        }
    }

    // Reads a column into `out`; NULL leaves `out` as it was.
    template <class V>
    static void Read(const SQLite::Column& column, V& out, const char* columnName)
    {
        if (column.isNull()) {
            return;
        }
        if constexpr (std::is_same_v<V, bool>) {
            out = column.getInt64() != 0;
        } else if constexpr (std::is_enum_v<V>) {
            out = static_cast<V>(column.getInt64());
        } else if constexpr (std::is_integral_v<V>) {
            if constexpr (std::is_signed_v<V> && sizeof(V) <= sizeof(std::int32_t)) {
                out = static_cast<V>(column.getInt());
            } else {
                out = static_cast<V>(column.getInt64());
            }
        } else if constexpr (std::is_floating_point_v<V>) {
            out = static_cast<V>(column.getDouble());
        } else if constexpr (std::is_same_v<V, std::string>) {
            out = column.getString();
        } else if constexpr (std::is_same_v<V, DateTime>) {
            if (column.isInteger()) {
                out = DateTime::FromUnixSeconds(column.getInt64());
                return;
            }
            const std::string text = column.getString();
            if (text.empty()) {
                return;
            }
            auto parsed = DateTime::Parse(text);
            if (!parsed) {
                throw DatabaseError(std::string("column ") + columnName + " holds \"" + text + "\", which is no date");
            }
            out = *parsed;
        } else if constexpr (IsOptional<V>::value) {
            typename V::value_type value{};
            Read(column, value, columnName);
            out = std::move(value);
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

} // namespace engine
