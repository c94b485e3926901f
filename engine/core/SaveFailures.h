#pragma once

#include <string>

namespace engine {

// Writes of the player's data (preferences, save slots) that did not reach the disk: a data folder that
// is read only or full, a disk that fails. Each is logged with the file and the error the system gave,
// the first one for a file as an error and its repeats as debug lines (a game that saves every minute
// would otherwise fill the log). The game goes on with what it has; a headless run reads the record at
// its end, where nobody would see a screen, and says it could not save.
class SaveFailures {
 public:
  static void Report(const std::string& file, const std::string& error);
  static int Count();
  // "<file>: <error>" of the first failure; empty when every write landed.
  static std::string First();
  static void Clear();
};

}  // namespace engine
