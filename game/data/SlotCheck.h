#pragma once

#include <filesystem>
#include <string>

// Looks at a save slot's working file before the game opens it for writing. A file that is not a database,
// is damaged, or holds no kingdom is never opened for writing, upgraded or reset unless the player starts a
// new game in that slot; then it is set aside under another name, never deleted, and the slot starts again
// from its template.
class SlotCheck {
 public:
  enum class State {
    Missing,   // never opened: the template will be copied
    Healthy,   // a database that passes SQLite's quick check and holds a kingdom
    Unusable,  // anything else
  };
  struct Result {
    State state = State::Missing;
    std::string reason;
  };

  // Opens the file read only and checks it. The one change it may make first: a journal left by a writer
  // stopped inside a transaction ("<file>-journal", a hot journal, which a read-only connection cannot
  // roll back) is rolled back where the folder can be written, so the slot reads as of its last commit.
  static Result Inspect(const std::filesystem::path& workingFile);
  static void RollBackHotJournal(const std::filesystem::path& workingFile);

  // Renames the file (and its -wal and -shm companions) to "<file>.damaged", or "<file>.damaged2" and so
  // on when that name is taken. Returns the new name of the file itself.
  static std::filesystem::path SetAside(const std::filesystem::path& workingFile);
};
