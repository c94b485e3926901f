/*
 * Replaces a file by writing the new content beside it and renaming that over it; a failure before
 * the rename throws and leaves the old file untouched.
 */
#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace engine {

namespace {
void Fail(const std::string& what, const std::string& path) {
  throw std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}
}  // namespace

void AtomicFile::Write(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail("cannot create", temporary);
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      Fail("cannot write", temporary);
    }
    // write may take less than asked: after 4 of 10 bytes the next call starts at offset 4 with 6
    // left.
    written += static_cast<std::size_t>(n);
  }
  // Flushed before the rename, or a crash could leave the final name on incomplete data.
  if (::fsync(fd) != 0) {
    ::close(fd);
    Fail("cannot flush", temporary);
  }
  ::close(fd);
  if (::rename(temporary.c_str(), path.c_str()) != 0) Fail("cannot replace", path);
  // The rename itself is made durable by syncing the folder.
  const std::string folder = std::filesystem::path(path).parent_path().string();
  // A bare file name has no parent, so the current folder is synced; failure here is ignored
  // because the replacement has already happened.
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace engine
