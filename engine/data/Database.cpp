#include "engine/data/Database.h"

#include "engine/core/SaveFailures.h"
#include "engine/data/DatabaseLog.h"
#include "engine/data/WorkingCopy.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

namespace {

// Resets a statement when its use ends, however it ends, so that no statement holds a read lock or an old
// error between calls.
class StatementUse {
 public:
  explicit StatementUse(SQLite::Statement& used) : statement(used) {}
  ~StatementUse() { statement.tryReset(); }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  SQLite::Statement& statement;
};

// Why the folder of `file` cannot take new files (the journal and shared-memory files SQLite makes
// beside a database); empty when it can.
std::string FolderRefusal(const std::filesystem::path& file) {
  const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  if (::access(folder.c_str(), W_OK) == 0) {
    return {};
  }
  return std::strerror(errno);
}

// The errors a disk gives when it cannot take a write, as opposed to a file that is not there.
bool RefusedByDisk(int error) {
  return error == EROFS || error == EACCES || error == EPERM || error == ENOSPC || error == EDQUOT ||
         error == EIO;
}

// "file:" URI of a path, with the characters a URI gives a meaning escaped.
std::string FileUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (const char c : std::filesystem::absolute(file).string()) {
    switch (c) {
      case '%':
        uri += "%25";
        break;
      case '?':
        uri += "%3f";
        break;
      case '#':
        uri += "%23";
        break;
      default:
        uri += c;
    }
  }
  return uri;
}

}  // namespace

Database::Database() = default;

Database::~Database() { Close(); }

bool Database::Open(const std::filesystem::path& templatePath, const std::filesystem::path& folder,
                    bool force) {
  background.Wait();  // before the connection is held: the batch needs it to end
  const std::lock_guard hold(access);
  if (IsOpen()) {
    if (!force) {
      return true;
    }
    Close();
  }
  templateFile = templatePath;
  filePath = WorkingCopy::PathFor(templatePath, folder);
  try {
    WorkingCopy::Ensure(templatePath, filePath);
  } catch (const std::system_error& error) {
    if (!RefusedByDisk(error.code().value())) {
      FailOpen(error.what());
      return false;
    }
    // The slot could not be made: a save the game had to make and could not.
    lastError = "cannot open database " + filePath.string() + ": " + error.what();
    SaveFailures::Report(filePath.string(), error.what());
    return false;
  } catch (const std::exception& error) {
    FailOpen(error.what());
    return false;
  }
  return Connect(filePath, false);
}

bool Database::OpenFile(const std::filesystem::path& file, bool readOnly, bool force) {
  background.Wait();  // before the connection is held: the batch needs it to end
  const std::lock_guard hold(access);
  if (IsOpen()) {
    if (!force) {
      return true;
    }
    Close();
  }
  templateFile = file;
  filePath = file;
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    FailOpen("no such file");
    return false;
  }
  return Connect(file, readOnly);
}

bool Database::Connect(const std::filesystem::path& file, bool readOnly) {
  lastError.clear();
  readOnlyReason.clear();
  try {
    ConnectTo(file, readOnly);
    return true;
  } catch (const std::exception& error) {
    statements.reset();
    connection.reset();
    // Nothing else writes the file meanwhile (one copy of the game per data folder), so it may be read as
    // an immutable file.
    if (const std::string refusal = FolderRefusal(file); !refusal.empty()) {
      try {
        ConnectImmutable(file);
        readOnlyReason = "its folder cannot be written (" + refusal + ")";
        if (!readOnly) {
          DatabaseLog::Write(DatabaseLog::Level::Warning,
                             "database " + file.string() + " is opened read only: " + readOnlyReason);
        }
        return true;
      } catch (const std::exception&) {
        statements.reset();
        connection.reset();
      }
    }
    FailOpen(error.what());
    return false;
  }
}

void Database::ConnectTo(const std::filesystem::path& file, bool readOnly) {
  // No OPEN_CREATE: a missing file is an error here, never a new empty database.
  const int flags = readOnly ? SQLite::OPEN_READONLY : SQLite::OPEN_READWRITE;
  connection = std::make_unique<SQLite::Database>(file.string(), flags, DefaultBusyTimeoutMs);
  statements = std::make_unique<StatementCache>(*connection);
  if (readOnly) {
    // Reading still touches the file's header, which tells a database from any other file. The journal
    // mode is the file's business: a read-only connection never changes it.
    connection->execAndGet("PRAGMA schema_version");
    return;
  }
  // WAL keeps the many one-row commits of a save cheap; NORMAL means a crash may lose the last commits
  // but never damages the file.
  const std::string mode = connection->execAndGet("PRAGMA journal_mode=WAL").getString();
  if (mode != "wal") {
    DatabaseLog::Write(DatabaseLog::Level::Warning,
                       "database " + file.string() + " stays in journal mode " + mode);
  }
  connection->exec("PRAGMA synchronous=NORMAL");
  if (sqlite3_db_readonly(connection->getHandle(), "main") == 1) {
    // SQLite fell back to reading a file it may not write.
    const std::string refusal = FolderRefusal(file);
    readOnlyReason =
        refusal.empty() ? "the file cannot be written" : "its folder cannot be written (" + refusal + ")";
    DatabaseLog::Write(DatabaseLog::Level::Warning,
                       "database " + file.string() + " is opened read only: " + readOnlyReason);
  }
}

void Database::ConnectImmutable(const std::filesystem::path& file) {
  connection = std::make_unique<SQLite::Database>(
      FileUri(file) + "?immutable=1", SQLite::OPEN_READONLY | SQLite::OPEN_URI, DefaultBusyTimeoutMs);
  statements = std::make_unique<StatementCache>(*connection);
  connection->execAndGet("PRAGMA schema_version");
}

void Database::FailOpen(const std::string& reason) {
  lastError = "cannot open database " + filePath.string() + ": " + reason;
  if (logOpenFailures) {
    DatabaseLog::Write(DatabaseLog::Level::Error, lastError);
  }
}

void Database::Close() {
  background.Wait();  // before the connection is held: the batch needs it to end
  const std::lock_guard hold(access);
  // Statements first: a connection with live statements does not close.
  statements.reset();
  connection.reset();
  savepointDepth = 0;
}

void Database::Release() {
  background.Wait();  // before the connection is held: the batch needs it to end
  const std::lock_guard hold(access);
  Close();
  templateFile.clear();
  filePath.clear();
}

bool Database::QuickCheck() {
  const std::lock_guard hold(access);
  if (!IsOpen()) {
    return false;
  }
  try {
    auto answer = QueryValue<std::string>("PRAGMA quick_check");
    return answer && *answer == "ok";
  } catch (const DatabaseError&) {
    return false;
  }
}

bool Database::IsReadOnly() const {
  return IsOpen() && sqlite3_db_readonly(connection->getHandle(), "main") == 1;
}

bool Database::IsInTransaction() const {
  const std::lock_guard hold(access);
  return IsOpen() && sqlite3_get_autocommit(connection->getHandle()) == 0;
}

std::vector<std::string> Database::ColumnNames(std::string_view table) {
  const std::lock_guard hold(access);
  std::vector<std::string> names;
  auto& statement = Prepare("SELECT name FROM pragma_table_info(?) ORDER BY cid");
  StatementUse use(statement);
  try {
    statement.bind(1, std::string(table));
    while (statement.executeStep()) {
      names.push_back(statement.getColumn(0).getString());
    }
  } catch (const SQLite::Exception& error) {
    throw Failure(error, "PRAGMA table_info");
  }
  return names;
}

void Database::ExecuteScript(const std::string& sql) {
  const std::lock_guard hold(access);
  if (!IsOpen()) {
    throw DatabaseError("no open database", sql);
  }
  try {
    statements->Clear();
    connection->exec(sql);
  } catch (const SQLite::Exception& error) {
    throw Failure(error, sql);
  }
}

SQLite::Statement& Database::Prepare(std::string_view sql) {
  if (!IsOpen()) {
    throw DatabaseError("no open database" + (lastError.empty() ? "" : " (" + lastError + ")"),
                        std::string(sql));
  }
  try {
    return statements->Get(sql);
  } catch (const SQLite::Exception& error) {
    throw Failure(error, sql);
  }
}

SQLite::Statement& Database::PrepareStatic(const std::string& sql) {
  if (!IsOpen()) {
    throw DatabaseError("no open database" + (lastError.empty() ? "" : " (" + lastError + ")"), sql);
  }
  try {
    return statements->GetStatic(sql);
  } catch (const SQLite::Exception& error) {
    throw Failure(error, sql);
  }
}

void Database::RunQuery(std::string_view sql, std::size_t parameterCount, Binder bind,
                        const void* bindContext, RowReader read, void* readContext) {
  const std::lock_guard hold(access);
  auto& statement = Prepare(sql);
  StatementUse use(statement);
  try {
    CheckParameterCount(statement, sql, parameterCount);
    bind(statement, bindContext);
    bool first = true;
    while (statement.executeStep()) {
      if (!read(statement, first, readContext)) {
        break;
      }
      first = false;
    }
  } catch (...) {
    RethrowNamingStatement(sql);
  }
}

int Database::RunExecute(std::string_view sql, std::size_t parameterCount, Binder bind,
                         const void* bindContext) {
  const std::lock_guard hold(access);
  int changed = 0;
  {
    auto& statement = Prepare(sql);
    StatementUse use(statement);
    try {
      CheckParameterCount(statement, sql, parameterCount);
      bind(statement, bindContext);
      changed = Run(statement);
    } catch (...) {
      RethrowNamingStatement(sql, true);
    }
  }
  if (ChangesSchema(sql)) {
    // SQLiteCpp keeps a statement's column list from when it was prepared; after an ALTER TABLE (or the
    // rollback of one) a cached "SELECT *" would see the wrong columns.
    statements->Clear();
  }
  return changed;
}

int Database::RunWrite(const std::string& sql, Binder bind, const void* record) {
  const std::lock_guard hold(access);
  auto& statement = PrepareStatic(sql);
  StatementUse use(statement);
  try {
    bind(statement, record);
    return Run(statement);
  } catch (...) {
    RethrowNamingStatement(sql, true);
  }
}

int Database::Run(SQLite::Statement& statement) {
  sqlite3* handle = connection->getHandle();
  const auto before = sqlite3_total_changes64(handle);
  while (statement.executeStep()) {
    // Statements that answer rows (PRAGMA, RETURNING) are run to their end.
  }
  return static_cast<int>(sqlite3_total_changes64(handle) - before);
}

DatabaseError Database::Failure(const SQLite::Exception& error, std::string_view sql) const {
  return DatabaseError(error.what(), std::string(sql), error.getExtendedErrorCode());
}

void Database::RethrowNamingStatement(std::string_view sql, bool write) const {
  try {
    throw;
  } catch (const SQLite::Exception& error) {
    DatabaseError failure = Failure(error, sql);
    if (write && failure.IsStorageFailure()) {
      ReportRefusedWrite(error);
    }
    throw failure;
  } catch (const DatabaseError& error) {
    if (!error.Sql().empty()) {
      throw;
    }
    throw DatabaseError(error.what(), std::string(sql), error.Code());
  }
}

void Database::ReportRefusedWrite(const SQLite::Exception& error) const {
  std::string why = error.what();
  if (IsOpen()) {
    if (const int system = sqlite3_system_errno(connection->getHandle()); system != 0) {
      why += std::string(" (") + std::strerror(system) + ")";
    }
  }
  if (!readOnlyReason.empty()) {
    why += ": " + readOnlyReason;
  }
  SaveFailures::Report(filePath.string(), why);
}

bool Database::ChangesSchema(std::string_view sql) {
  std::size_t at = 0;
  while (at < sql.size() && std::isspace(static_cast<unsigned char>(sql[at]))) {
    ++at;
  }
  auto startsWith = [&](std::string_view word) {
    if (sql.size() - at < word.size()) {
      return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (std::toupper(static_cast<unsigned char>(sql[at + i])) != word[i]) {
        return false;
      }
    }
    return true;
  };
  // A rollback may undo an ALTER or a CREATE made inside the transaction.
  return startsWith("ALTER") || startsWith("CREATE") || startsWith("DROP") || startsWith("ROLLBACK");
}

void Database::CheckParameterCount(const SQLite::Statement& statement, std::string_view sql,
                                   std::size_t given) const {
  const auto wanted = static_cast<std::size_t>(statement.getBindParameterCount());
  if (wanted != given) {
    throw DatabaseError(
        "the statement takes " + std::to_string(wanted) + " parameters, " + std::to_string(given) + " given",
        std::string(sql));
  }
}

}  // namespace engine
