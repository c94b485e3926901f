#pragma once

#include <string_view>

namespace engine {

// What a row type says about the table it is stored in: the table's name and its primary-key member.
template <class Record, class Key>
struct TableInfo {
  std::string_view table;
  std::string_view key;
  Key Record::*keyMember;
};

// A row type is one that declares its table with THORNVALE_TABLE (found by argument-dependent lookup, so
// the declaration sits in the row type's own namespace, next to its BOOST_DESCRIBE_STRUCT).
template <class T>
concept TableRecord = requires {
  thornvaleTableOf(static_cast<const T*>(nullptr));
};

template <TableRecord T>
constexpr auto TableOf() {
  return thornvaleTableOf(static_cast<const T*>(nullptr));
}

}  // namespace engine

// THORNVALE_TABLE(ItemDB, "Items", Id): rows of ItemDB live in table Items, keyed by member Id.
#define THORNVALE_TABLE(Type, tableName, keyMember)                                                       \
  [[maybe_unused]] inline constexpr auto thornvaleTableOf(const Type*) {                                  \
    return ::engine::TableInfo<Type, decltype(Type::keyMember)>{tableName, #keyMember, &Type::keyMember}; \
  }
