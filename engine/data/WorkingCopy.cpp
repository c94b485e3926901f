#include "engine/data/WorkingCopy.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int descriptor) : fd(descriptor) {}
  ~FileDescriptor() {
    if (fd >= 0) {
      ::close(fd);
    }
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int Get() const { return fd; }
  int Release() {
    const int out = fd;
    fd = -1;
    return out;
  }

 private:
  int fd;
};

// The system's error travels in the exception: a read-only or full folder reads differently from a file
// that is not there.
[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path) {
  throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

// Temporary copies of `workingFile` ("<file>.tmp<pid>") a run that was killed while copying left behind.
void RemoveStaleCopies(const std::filesystem::path& workingFile, const std::filesystem::path& folder) {
  const std::string prefix = workingFile.filename().string() + ".tmp";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.compare(0, prefix.size(), prefix) == 0) {
      std::filesystem::remove(entry.path(), error);
    }
  }
}

// Moves `from` to `to` only when `to` does not exist; false (and `from` left) when it does.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno == EEXIST) {
    return false;
  }
  if (errno != EINVAL && errno != ENOSYS) {
    Fail("cannot rename to", to);
  }
  // A file system without the flag: a hard link fails just the same when the name is taken.
  if (::link(from.c_str(), to.c_str()) != 0) {
    if (errno == EEXIST) {
      return false;
    }
    Fail("cannot link to", to);
  }
  ::unlink(from.c_str());
  return true;
}

void CopyBytes(const std::filesystem::path& from, const std::filesystem::path& to) {
  FileDescriptor source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (source.Get() < 0) {
    Fail("cannot read template", from);
  }
  FileDescriptor target(::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (target.Get() < 0) {
    Fail("cannot create", to);
  }
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(source.Get(), buffer, sizeof buffer);
    if (got == 0) {
      break;
    }
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      Fail("cannot read template", from);
    }
    for (ssize_t done = 0; done < got;) {
      const ssize_t wrote = ::write(target.Get(), buffer + done, static_cast<std::size_t>(got - done));
      if (wrote < 0) {
        if (errno == EINTR) {
          continue;
        }
        Fail("cannot write", to);
      }
      done += wrote;
    }
  }
  if (::fsync(target.Get()) != 0) {
    Fail("cannot flush", to);
  }
  if (::close(target.Release()) != 0) {
    Fail("cannot close", to);
  }
}

void SyncFolder(const std::filesystem::path& folder) {
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() >= 0) {
    ::fsync(dir.Get());  // best effort: the rename itself already happened
  }
}

}  // namespace

std::filesystem::path WorkingCopy::PathFor(const std::filesystem::path& templateFile,
                                           const std::filesystem::path& folder) {
  return folder / (templateFile.stem().string() + ".bytes");
}

bool WorkingCopy::Ensure(const std::filesystem::path& templateFile,
                         const std::filesystem::path& workingFile) {
  std::error_code error;
  if (std::filesystem::exists(workingFile, error)) {
    return false;
  }
  const auto folder = workingFile.has_parent_path() ? workingFile.parent_path() : std::filesystem::path(".");
  std::filesystem::create_directories(folder, error);
  if (error) {
    throw std::runtime_error("cannot create folder " + folder.string() + ": " + error.message());
  }
  if (!std::filesystem::is_regular_file(templateFile, error)) {
    throw std::runtime_error("template " + templateFile.string() + " does not exist");
  }

  // Only one copy of the game uses a data folder at a time, so any temporary copy found now is a crash's.
  RemoveStaleCopies(workingFile, folder);
  auto temporary = workingFile;
  temporary += ".tmp" + std::to_string(::getpid());
  bool made = false;
  try {
    CopyBytes(templateFile, temporary);
    // A file that appeared under the name since the check above is kept, never replaced.
    made = RenameNoReplace(temporary, workingFile);
  } catch (...) {
    std::filesystem::remove(temporary, error);
    throw;
  }
  if (!made) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  SyncFolder(folder);
  return true;
}

}  // namespace engine
