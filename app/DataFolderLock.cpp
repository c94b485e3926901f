/*
 * Tries up to three opens to get a descriptor, then takes an exclusive flock on it without
 * waiting; the descriptor stays in the object because closing it gives the lock up.
 */
#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

bool FolderRefuses(int error) { return error == EROFS || error == EACCES || error == EPERM; }

}  // namespace

DataFolderLock::~DataFolderLock() {
  if (fd >= 0) ::close(fd);
}

DataFolderLock::Result DataFolderLock::Take(const std::string& folder) {
  const std::string file = folder + "/" + FileName;
  fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0 && FolderRefuses(errno)) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  // In a read-only folder with no lock file, the first open fails with EROFS and the second with
  // ENOENT, which leads here. An error such as ENOSPC skips both fallbacks.
  if (fd < 0 && (FolderRefuses(errno) || errno == ENOENT))
    fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = std::string("cannot open ") + file + ": " + std::strerror(errno);
    return Result::Failed;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return Result::Busy;
    error = std::string("cannot lock ") + file + ": " + std::strerror(errno);
    return Result::Failed;
  }
  return Result::Taken;
}
