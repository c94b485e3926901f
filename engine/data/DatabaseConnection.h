#pragma once

#include "engine/core/Component.h"
#include "engine/data/Database.h"
#include "engine/data/DatabaseError.h"
#include "engine/data/TableInfo.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One database of the game as a scene component: a shipped template (the game data, or one of the save
// slots) and the connection to its working copy "<template>.bytes" in the persistent-data folder. It opens
// when it wakes, so a scene's databases are ready before anything starts; a save-slot connection is
// re-pointed at another slot by closing, releasing, setting `databaseTemplate` and opening again.
//
// A failure to open is written to the engine's log as an error (through the data log) and leaves the
// component without a connection: every later statement on it throws DatabaseError.
class DatabaseConnection : public Component {
 public:
  // Scene data: the template's name ("GameData", "SaveSlot2"), looked up as "<name>.sqlite" in the
  // templates folder, or a path to a template file (relative paths start in the templates folder).
  // Empty: no template, so opening fails.
  std::string databaseTemplate;
  // Scene data: the game only ever reads this database (the game data). Its template is opened where it
  // was shipped, read only and in the journal mode it has: no working copy is made, nothing is written to
  // the data folder for it, and game data shipped with an update is seen at once. A save slot must never
  // be read only: it keeps its working copy.
  bool readOnly = false;

  void Awake() override;
  void OnDestroy() override;

  // Opens the working copy of the current template, first copying the template when the file is missing.
  // Does nothing while a connection is open, unless `force` is set (then it closes and opens again).
  // False, with an error in the log, when it cannot open.
  bool Open(bool force = false);
  void Close();
  // Closes and forgets the file it had open; the next Open starts from `databaseTemplate` again.
  void Release();
  bool IsOpen() const { return database.IsOpen(); }
  // A transaction or savepoint is open on the connection.
  bool IsInTransaction() const { return database.IsInTransaction(); }

  // The template file `databaseTemplate` names; empty when it names none.
  std::filesystem::path TemplatePath() const;
  // The template's name without folder or extension ("SaveSlot1"); empty when there is none.
  std::string TemplateName() const;
  // The file the current template opens: "<persistent data>/<template name>.bytes", or the template
  // itself for a read-only database.
  std::filesystem::path WorkingFile() const;

  // Typed query with `?` parameters; each row becomes a new T, mapped by column name.
  template <class T, class... Args>
  std::vector<T> Query(std::string_view sql, const Args&... args) {
    return database.Query<T>(sql, args...);
  }
  // Any statement, DDL included; returns the rows it changed.
  template <class... Args>
  int Execute(std::string_view sql, const Args&... args) {
    return database.Execute(sql, args...);
  }
  // One row by its key, in the table named by the record type.
  template <TableRecord T>
  int Insert(const T& record) {
    return database.Insert(record);
  }
  template <TableRecord T>
  int Update(const T& record) {
    return database.Update(record);
  }
  template <TableRecord T>
  int Delete(const T& record) {
    return database.Delete(record);
  }

  // The connection itself, for what the component does not pass on (transactions, quick checks).
  Database& Connection() { return database; }

  // Where templates named without a folder are found: the shipped files' "databases" folder. Defaults to
  // "$THORNVALE_SHARE_DIR/databases" when that variable is set, else "databases" under the working folder;
  // the executable sets it from its share folder.
  static std::filesystem::path TemplateFolder();
  static void SetTemplateFolder(std::filesystem::path folder);

  // Working files the game found unusable in this run (a damaged slot, a slot without its kingdom): no
  // connection opens them, in this scene or a later one of the same engine, until they are allowed again
  // once set aside.
  static void Withhold(const std::filesystem::path& file, std::string reason);
  static void Allow(const std::filesystem::path& file);
  // Why `file` is withheld; nothing when it is not.
  static std::optional<std::string> WithheldReason(const std::filesystem::path& file);

 private:
  Database database;
};

}  // namespace engine
