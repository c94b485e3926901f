#pragma once

#include "engine/data/BackgroundWrite.h"
#include "engine/data/DatabaseError.h"
#include "engine/data/RecordMapper.h"
#include "engine/data/SqlValue.h"
#include "engine/data/StatementCache.h"
#include "engine/data/TableInfo.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace engine {

// One SQLite connection of the game: a working copy of a shipped template (or a file opened in place),
// with WAL journaling, NORMAL synchronisation and a busy timeout; typed queries whose rows map to records
// by column name; inserts, updates and deletes of one record by its key in the record's table; and any
// other statement. Every value from outside travels as a `?` parameter. Statements are prepared once per
// SQL text and kept until the connection closes (or the schema changes).
//
// Failures of statements are thrown as DatabaseError. A failure to open is not thrown: Open returns false,
// LastError() says why, the data log gets an error line, and the connection stays closed, so every later
// statement on it fails. A write the disk refuses (a read-only or full folder) is also reported to
// SaveFailures with the file and the system's error.
//
// A file in a folder that cannot be written is still opened, read only and as an immutable file (a
// write-ahead-log database could not be read there otherwise): the title can show what the slots hold,
// and every write fails and is reported.
class Database {
 public:
  static constexpr int DefaultBusyTimeoutMs = 2000;

  Database();
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens "<folder>/<template stem>.bytes", first making it as a byte-for-byte copy of the template when
  // it does not exist; an existing file is opened as it is. Does nothing while a connection is open,
  // unless `force` is set, which closes it and opens again.
  bool Open(const std::filesystem::path& templateFile, const std::filesystem::path& folder,
            bool force = false);
  // Opens a database file where it lies, without a working copy (the shipped game data, read-only).
  bool OpenFile(const std::filesystem::path& file, bool readOnly, bool force = false);
  // Whether a failure to open writes its error line to the data log (on by default). A probe that reports
  // the reason itself, as the title's look at a slot file does, turns it off.
  void LogOpenFailures(bool on) { logOpenFailures = on; }
  // Closes the connection (its statements first); the template and paths are kept, so Open() may follow.
  void Close();
  // Closes and forgets the template and paths. Safe to call any number of times.
  void Release();

  bool IsOpen() const { return connection != nullptr; }
  // Open, but every write will fail: opened read only, or the file or its folder cannot be written.
  bool IsReadOnly() const;
  const std::string& LastError() const { return lastError; }
  const std::filesystem::path& TemplateFile() const { return templateFile; }
  // The template's name: its file name without the extension ("SaveSlot1").
  std::string TemplateName() const { return templateFile.stem().string(); }
  const std::filesystem::path& FilePath() const { return filePath; }

  // PRAGMA quick_check answered "ok".
  bool QuickCheck();
  // !sqlite3_get_autocommit: a transaction (or savepoint) is open.
  bool IsInTransaction() const;
  // The columns of a table in declaration order (PRAGMA table_info); empty for a table that is missing.
  std::vector<std::string> ColumnNames(std::string_view table);

  // Runs a query and maps each row to a new T by column name.
  template <class T, class... Args>
  std::vector<T> Query(std::string_view sql, const Args&... args) {
    struct Rows {
      std::vector<T> rows;
      typename RecordMapper<T>::ColumnMap map;
    } result;
    const auto parameters = std::forward_as_tuple(args...);
    RunQuery(
        sql, sizeof...(Args), &BindTuple<decltype(parameters)>, &parameters,
        [](const SQLite::Statement& statement, bool first, void* context) {
          auto& out = *static_cast<Rows*>(context);
          if (first) {
            out.map = RecordMapper<T>::MapColumns(statement);
          }
          RecordMapper<T>::ReadRow(statement, out.map, out.rows.emplace_back());
          return true;
        },
        &result);
    return std::move(result.rows);
  }

  // The first column of the first row, or nothing when there is no row or it holds NULL.
  template <class V, class... Args>
  std::optional<V> QueryValue(std::string_view sql, const Args&... args) {
    std::optional<V> value;
    const auto parameters = std::forward_as_tuple(args...);
    RunQuery(
        sql, sizeof...(Args), &BindTuple<decltype(parameters)>, &parameters,
        [](const SQLite::Statement& statement, bool, void* context) {
          if (!statement.isColumnNull(0)) {
            V read{};
            SqlValue::Read(statement, 0, read, statement.getColumnName(0));
            *static_cast<std::optional<V>*>(context) = std::move(read);
          }
          return false;  // the first row is all it needs
        },
        &value);
    return value;
  }

  // Runs any statement (DDL included) and returns the rows it changed.
  template <class... Args>
  int Execute(std::string_view sql, const Args&... args) {
    const auto parameters = std::forward_as_tuple(args...);
    return RunExecute(sql, sizeof...(Args), &BindTuple<decltype(parameters)>, &parameters);
  }

  // Runs several statements separated by ';' without parameters (schema scripts).
  void ExecuteScript(const std::string& sql);

  // INSERT of every member, the key included, into the record's table; a duplicate key throws.
  template <TableRecord T>
  int Insert(const T& record) {
    return RunWrite(RecordMapper<T>::InsertSql(), &BindRecord<T, &RecordMapper<T>::BindAll>, &record);
  }

  // UPDATE of every non-key column of the row with the record's key; no such row changes nothing.
  template <TableRecord T>
  int Update(const T& record) {
    return RunWrite(RecordMapper<T>::UpdateSql(), &BindRecord<T, &RecordMapper<T>::BindUpdate>, &record);
  }

  // DELETE of the row with the record's key.
  template <TableRecord T>
  int Delete(const T& record) {
    return RunWrite(RecordMapper<T>::DeleteSql(), &BindRecord<T, &BindKeyFirst<T>>, &record);
  }

  std::size_t CachedStatementCount() const { return statements ? statements->Size() : 0; }

  // The batch of writes this connection runs on a worker thread (a closing connection waits for it).
  BackgroundWrite& Background() { return background; }

  // The next savepoint depth, for Transaction.
  int EnterSavepoint() { return ++savepointDepth; }
  void LeaveSavepoint() {
    if (savepointDepth > 0) {
      --savepointDepth;
    }
  }

 private:
  friend class Transaction;
  // Held for the length of a transaction: a statement of another thread waits until it has ended, and
  // never lands inside it.
  std::unique_lock<std::recursive_mutex> Hold() { return std::unique_lock(access); }

  // The typed front ends above only bind and read; preparing, running, resetting and reporting failures
  // happen here, compiled once.
  using Binder = void (*)(SQLite::Statement& statement, const void* context);
  // Called for each row (`first` on the first); returns false to stop reading.
  using RowReader = bool (*)(const SQLite::Statement& statement, bool first, void* context);

  void RunQuery(std::string_view sql, std::size_t parameterCount, Binder bind, const void* bindContext,
                RowReader read, void* readContext);
  int RunExecute(std::string_view sql, std::size_t parameterCount, Binder bind, const void* bindContext);
  int RunWrite(const std::string& sql, Binder bind, const void* record);

  template <class Tuple>
  static void BindTuple(SQLite::Statement& statement, const void* context) {
    std::apply(
        [&](const auto&... values) {
          int index = 1;
          (SqlValue::Bind(statement, index++, values), ...);
        },
        *static_cast<const Tuple*>(context));
  }

  template <class T, void (*BindFn)(SQLite::Statement&, const T&)>
  static void BindRecord(SQLite::Statement& statement, const void* record) {
    BindFn(statement, *static_cast<const T*>(record));
  }

  template <class T>
  static void BindKeyFirst(SQLite::Statement& statement, const T& record) {
    RecordMapper<T>::BindKey(statement, record, 1);
  }

  bool Connect(const std::filesystem::path& file, bool readOnly);
  void ConnectTo(const std::filesystem::path& file, bool readOnly);
  void ConnectImmutable(const std::filesystem::path& file);
  void FailOpen(const std::string& reason);
  SQLite::Statement& Prepare(std::string_view sql);
  SQLite::Statement& PrepareStatic(const std::string& sql);
  int Run(SQLite::Statement& statement);
  DatabaseError Failure(const SQLite::Exception& error, std::string_view sql) const;
  // Inside a catch: SQLite's errors, and ours that lack it, are thrown again as DatabaseError naming the
  // statement; anything else goes on as it is.
  // A write the disk refused is reported to SaveFailures on the way.
  [[noreturn]] void RethrowNamingStatement(std::string_view sql, bool write = false) const;
  void ReportRefusedWrite(const SQLite::Exception& error) const;
  static bool ChangesSchema(std::string_view sql);
  void CheckParameterCount(const SQLite::Statement& statement, std::string_view sql, std::size_t given) const;

  std::unique_ptr<SQLite::Database> connection;
  std::unique_ptr<StatementCache> statements;
  std::filesystem::path templateFile;
  std::filesystem::path filePath;
  std::string lastError;
  // Why writes cannot land ("its folder cannot be written (Read-only file system)"); empty when they can.
  std::string readOnlyReason;
  bool logOpenFailures = true;
  int savepointDepth = 0;
  // One thread at a time on the connection (a save may run on a worker while the game goes on).
  mutable std::recursive_mutex access;
  // Last, so that it goes first: its batch ends before anything it writes through.
  BackgroundWrite background;
};

}  // namespace engine
