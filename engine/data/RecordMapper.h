#pragma once

#include "engine/data/SqlValue.h"
#include "engine/data/TableInfo.h"

#include <SQLiteCpp/Statement.h>

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace engine {

// Moves a described record to and from statements: every public member is a column of the same name, in
// declaration order. Reading is by column name, so a result column without a member is skipped and a
// member without a column keeps the value the record was made with.
template <class T>
class RecordMapper {
public:
    using Members = boost::describe::describe_members<T, boost::describe::mod_public>;
    static constexpr std::size_t Count = boost::mp11::mp_size<Members>::value;
    using ColumnMap = std::array<int, Count>;

    static_assert(Count > 0, "a record needs BOOST_DESCRIBE_STRUCT with its columns");

    static const std::array<std::string_view, Count>& Columns()
    {
        static const std::array<std::string_view, Count> names = [] {
            std::array<std::string_view, Count> out{};
            std::size_t i = 0;
            boost::mp11::mp_for_each<Members>([&](auto member) { out[i++] = member.name; });
            return out;
        }();
        return names;
    }

    // For each member, the index of the result column of the same name, or -1.
    static ColumnMap MapColumns(const SQLite::Statement& statement)
    {
        ColumnMap map;
        map.fill(-1);
        const int columnCount = statement.getColumnCount();
        const auto& names = Columns();
        for (int column = 0; column < columnCount; ++column) {
            const char* name = statement.getColumnName(column);
            if (name == nullptr) {
                continue;
            }
            for (std::size_t member = 0; member < Count; ++member) {
                if (map[member] < 0 && names[member] == name) {
                    map[member] = column;
                    break;
                }
            }
        }
        return map;
    }

    static void ReadRow(const SQLite::Statement& statement, const ColumnMap& map, T& record)
    {
        std::size_t i = 0;
        boost::mp11::mp_for_each<Members>([&](auto member) {
            const int column = map[i++];
            if (column >= 0) {
                SqlValue::Read(statement.getColumn(column), record.*member.pointer, member.name);
            }
        });
    }

    // Parameters 1..Count: every member in declaration order (the INSERT).
    static void BindAll(SQLite::Statement& statement, const T& record)
    {
        int index = 1;
        boost::mp11::mp_for_each<Members>(
            [&](auto member) { SqlValue::Bind(statement, index++, record.*member.pointer); });
    }

    // Every non-key member in declaration order, then the key (the UPDATE).
    static void BindUpdate(SQLite::Statement& statement, const T& record)
    {
        int index = 1;
        boost::mp11::mp_for_each<Members>([&](auto member) {
            if (!IsKey(member.name)) {
                SqlValue::Bind(statement, index++, record.*member.pointer);
            }
        });
        BindKey(statement, record, index);
    }

    static void BindKey(SQLite::Statement& statement, const T& record, int index)
    {
        SqlValue::Bind(statement, index, record.*(TableOf<T>().keyMember));
    }

    static const std::string& InsertSql()
    {
        static const std::string sql = [] {
            std::string columns;
            std::string marks;
            for (const auto name : Columns()) {
                if (!columns.empty()) {
                    columns += ", ";
                    marks += ", ";
                }
                columns += Quoted(name);
                marks += "?";
            }
            return "INSERT INTO " + Quoted(TableOf<T>().table) + " (" + columns + ") VALUES (" + marks + ")";
        }();
        return sql;
    }

    static const std::string& UpdateSql()
    {
        static const std::string sql = [] {
            std::string assignments;
            for (const auto name : Columns()) {
                if (IsKey(name)) {
                    continue;
                }
                if (!assignments.empty()) {
                    assignments += ", ";
                }
                assignments += Quoted(name) + " = ?";
            }
            return "UPDATE " + Quoted(TableOf<T>().table) + " SET " + assignments + " WHERE " +
                   Quoted(TableOf<T>().key) + " = ?";
        }();
        return sql;
    }

    static const std::string& DeleteSql()
    {
        static const std::string sql =
            "DELETE FROM " + Quoted(TableOf<T>().table) + " WHERE " + Quoted(TableOf<T>().key) + " = ?";
        return sql;
    }

private:
    static bool IsKey(std::string_view name) { return name == TableOf<T>().key; }

    static std::string Quoted(std::string_view identifier)
    {
        std::string out = "\"";
        out += identifier;
        out += '"';
        return out;
    }
};

} // namespace engine
