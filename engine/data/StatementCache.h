#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// Prepared statements of one connection, kept by their SQL text so that the per-minute saves (thousands of
// one-row updates) prepare each statement once. Record writes use the address of their generated SQL text
// as a cheaper key.
class StatementCache {
 public:
  explicit StatementCache(SQLite::Database& database);

  SQLite::Statement& Get(std::string_view sql);
  // `sql` must live as long as the cache (the generated record statements are function-local statics).
  SQLite::Statement& GetStatic(const std::string& sql);
  void Clear();
  std::size_t Size() const { return bySql.size(); }

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  SQLite::Database& database;
  std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>, TextHash, std::equal_to<>> bySql;
  std::unordered_map<const std::string*, SQLite::Statement*> byAddress;
};

}  // namespace engine
