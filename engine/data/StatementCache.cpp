/*
 * Keeps prepared statements for reuse, found by their text or, through GetStatic, by the address
 * of the text.
 */
#include "engine/data/StatementCache.h"

namespace engine {

StatementCache::StatementCache(SQLite::Database& db) : database(db) {}

SQLite::Statement& StatementCache::Get(std::string_view sql) {
  if (auto found = bySql.find(sql); found != bySql.end()) {
    // The statement comes back as its last use left it; nothing is reset here.
    return *found->second;
  }
  std::string text(sql);
  auto statement = std::make_unique<SQLite::Statement>(database, text);
  auto& stored = *statement;
  bySql.emplace(std::move(text), std::move(statement));
  return stored;
}

// The address is the key, so the string must stay alive and unchanged until Clear, as
// RecordMapper's static texts do.
SQLite::Statement& StatementCache::GetStatic(const std::string& sql) {
  if (auto found = byAddress.find(&sql); found != byAddress.end()) {
    return *found->second;
  }
  auto& statement = Get(sql);
  byAddress.emplace(&sql, &statement);
  return statement;
}

void StatementCache::Clear() {
  // These pointers refer to statements that bySql owns, so they go first. References handed out
  // earlier are invalid afterwards.
  byAddress.clear();
  bySql.clear();
}

}  // namespace engine
