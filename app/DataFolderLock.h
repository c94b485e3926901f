#pragma once

#include <string>

// One copy of the game per data folder: an exclusive lock (flock) on "thornvale.lock" in the folder, held
// as long as the process lives. The kernel drops it when the process ends, however it ends, so a crash
// never leaves the folder locked. Taken before anything in the folder is read or written.
//
// In a folder where the lock file cannot be made (read only), an existing lock file is locked as it is,
// else the folder itself.
class DataFolderLock {
 public:
  enum class Result { Taken, Busy, Failed };

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  Result Take(const std::string& folder);
  // Why Take failed.
  const std::string& Error() const { return error; }

  static constexpr const char* FileName = "thornvale.lock";

 private:
  int fd = -1;
  std::string error;
};
