#pragma once

#include "engine/data/DateTime.h"
#include "engine/data/RecordSql.h"
#include "engine/data/SqlValue.h"
#include "engine/data/TableInfo.h"

#include <SQLiteCpp/Statement.h>

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Moves a described record to and from statements: every public member is a column of the same name, in
// declaration order. Reading is by column name, so a result column without a member is skipped and a
// member without a column keeps the value the record was made with.
//
// The members are walked at run time through a table of member pointers made once per record type, rather
// than unrolled at compile time: a record of fifty columns would otherwise cost every file that reads it
// seconds of compilation, for no measurable gain at run time.
template <class T>
class RecordMapper {
 public:
  using Members = boost::describe::describe_members<T, boost::describe::mod_public>;
  static constexpr std::size_t Count = boost::mp11::mp_size<Members>::value;
  using ColumnMap = std::array<int, Count>;

  static_assert(Count > 0, "a record needs BOOST_DESCRIBE_STRUCT with its columns");

  // The member types a column can have, and a pointer to a member of any of them.
  enum class Kind : unsigned char { Int32, Int64, Float, Double, Bool, Text, Date };
  union AnyMember {
    std::int32_t T::*int32;
    std::int64_t T::*int64;
    float T::*real32;
    double T::*real64;
    bool T::*flag;
    std::string T::*text;
    DateTime T::*date;
  };

  struct Member {
    std::string_view name;
    Kind kind = Kind::Int32;
    AnyMember pointer{};
  };

  static const std::array<Member, Count>& MemberTable() {
    static const std::array<Member, Count> table = [] {
      std::array<Member, Count> out{};
      std::size_t i = 0;
      boost::mp11::mp_for_each<Members>([&](auto member) {
        using V = std::remove_cvref_t<decltype(std::declval<T&>().*member.pointer)>;
        Member& entry = out[i++];
        entry.name = member.name;
        if constexpr (std::is_same_v<V, std::int32_t>) {
          entry.kind = Kind::Int32;
          entry.pointer.int32 = member.pointer;
        } else if constexpr (std::is_same_v<V, std::int64_t>) {
          entry.kind = Kind::Int64;
          entry.pointer.int64 = member.pointer;
        } else if constexpr (std::is_same_v<V, float>) {
          entry.kind = Kind::Float;
          entry.pointer.real32 = member.pointer;
        } else if constexpr (std::is_same_v<V, double>) {
          entry.kind = Kind::Double;
          entry.pointer.real64 = member.pointer;
        } else if constexpr (std::is_same_v<V, bool>) {
          entry.kind = Kind::Bool;
          entry.pointer.flag = member.pointer;
        } else if constexpr (std::is_same_v<V, std::string>) {
          entry.kind = Kind::Text;
          entry.pointer.text = member.pointer;
        } else if constexpr (std::is_same_v<V, DateTime>) {
          entry.kind = Kind::Date;
          entry.pointer.date = member.pointer;
        } else {
          static_assert(sizeof(V) == 0,
                        "a record member must be int32_t, int64_t, float, double, bool, "
                        "std::string or engine::DateTime");
        }
      });
      return out;
    }();
    return table;
  }

  static const std::array<std::string_view, Count>& Columns() {
    static const std::array<std::string_view, Count> names = [] {
      std::array<std::string_view, Count> out{};
      for (std::size_t i = 0; i < Count; ++i) {
        out[i] = MemberTable()[i].name;
      }
      return out;
    }();
    return names;
  }

  // For each member, the index of the result column of the same name, or -1.
  static ColumnMap MapColumns(const SQLite::Statement& statement) {
    ColumnMap map;
    RecordSql::MapColumns(statement, Columns().data(), Count, map.data());
    return map;
  }

  static void ReadRow(const SQLite::Statement& statement, const ColumnMap& map, T& record) {
    const auto& members = MemberTable();
    for (std::size_t i = 0; i < Count; ++i) {
      if (map[i] >= 0) {
        ReadMember(statement, map[i], record, members[i]);
      }
    }
  }

  // Parameters 1..Count: every member in declaration order (the INSERT).
  static void BindAll(SQLite::Statement& statement, const T& record) {
    const auto& members = MemberTable();
    for (std::size_t i = 0; i < Count; ++i) {
      BindMember(statement, static_cast<int>(i) + 1, record, members[i]);
    }
  }

  // Every non-key member in declaration order, then the key (the UPDATE).
  static void BindUpdate(SQLite::Statement& statement, const T& record) {
    const auto& members = MemberTable();
    int index = 1;
    for (std::size_t i = 0; i < Count; ++i) {
      if (!IsKey(members[i].name)) {
        BindMember(statement, index++, record, members[i]);
      }
    }
    BindKey(statement, record, index);
  }

  static void BindKey(SQLite::Statement& statement, const T& record, int index) {
    SqlValue::Bind(statement, index, record.*(TableOf<T>().keyMember));
  }

  static const std::string& InsertSql() {
    static const std::string sql = RecordSql::Insert(TableOf<T>().table, Columns().data(), Count);
    return sql;
  }

  static const std::string& UpdateSql() {
    static const std::string sql =
        RecordSql::Update(TableOf<T>().table, TableOf<T>().key, Columns().data(), Count);
    return sql;
  }

  static const std::string& DeleteSql() {
    static const std::string sql = RecordSql::Delete(TableOf<T>().table, TableOf<T>().key);
    return sql;
  }

 private:
  static void BindMember(SQLite::Statement& statement, int index, const T& record, const Member& member) {
    const auto& p = member.pointer;
    switch (member.kind) {
      case Kind::Int32:
        SqlValue::BindInt32(statement, index, record.*p.int32);
        break;
      case Kind::Int64:
        SqlValue::BindInt64(statement, index, record.*p.int64);
        break;
      case Kind::Float:
        SqlValue::BindReal(statement, index, record.*p.real32);
        break;
      case Kind::Double:
        SqlValue::BindReal(statement, index, record.*p.real64);
        break;
      case Kind::Bool:
        SqlValue::BindBool(statement, index, record.*p.flag);
        break;
      case Kind::Text:
        SqlValue::BindText(statement, index, record.*p.text);
        break;
      case Kind::Date:
        SqlValue::BindDate(statement, index, record.*p.date);
        break;
    }
  }

  static void ReadMember(const SQLite::Statement& statement, int column, T& record, const Member& member) {
    const auto& p = member.pointer;
    switch (member.kind) {
      case Kind::Int32:
        SqlValue::ReadInt32(statement, column, record.*p.int32);
        break;
      case Kind::Int64:
        SqlValue::ReadInt64(statement, column, record.*p.int64);
        break;
      case Kind::Float:
        SqlValue::ReadFloat(statement, column, record.*p.real32);
        break;
      case Kind::Double:
        SqlValue::ReadDouble(statement, column, record.*p.real64);
        break;
      case Kind::Bool:
        SqlValue::ReadBool(statement, column, record.*p.flag);
        break;
      case Kind::Text:
        SqlValue::ReadText(statement, column, record.*p.text);
        break;
      // describe's names are NUL-terminated literals
      case Kind::Date:
        SqlValue::ReadDate(statement, column, record.*p.date, member.name.data());
        break;
    }
  }

  static bool IsKey(std::string_view name) { return name == TableOf<T>().key; }
};

}  // namespace engine
