/*
 * Checks an address, finds the desktop's opener and starts it as a child process, stopping with a
 * log line at the first step that fails. Open runs Openable first, so a refused address never
 * reaches the search of PATH or the new process.
 */
#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool UrlOpener::Openable(const std::string& address) {
  for (char c : address)
    if (std::iscntrl(static_cast<unsigned char>(c))) return false;
  for (std::string_view scheme : {"http://", "https://"})
    if (StartsWithNoCase(address, scheme)) return address.size() > scheme.size() && address[scheme.size()] != '/';
  if (StartsWithNoCase(address, "file://")) {
    const std::string path = address.substr(7);
    std::error_code failed;
    return !path.empty() && path.front() == '/' && std::filesystem::is_regular_file(path, failed);
  }
  return false;
}

std::string UrlOpener::FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return {};
  std::stringstream folders(path);
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (folder.empty() || folder.front() != '/') continue;  // a relative entry would run whatever is here
    const std::string candidate = folder + "/" + program;
    // A folder can pass the execute test as well, hence the second check. The first match in PATH
    // order wins.
    if (::access(candidate.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(candidate)) return candidate;
  }
  return {};
}

bool UrlOpener::Open(const std::string& address) {
  if (!Openable(address)) {
    Log::Warning("'{}' is not opened: only an http(s) address or a page of the game opens", address);
    return false;
  }
  const std::string program = FindOnPath("xdg-open");
  if (program.empty()) {
    Log::Warning("'{}' is not opened: xdg-open is not on PATH", address);
    return false;
  }
  // posix_spawn wants a null-terminated array of non-const pointers. They point into the two
  // strings, which outlive the call.
  std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(address.c_str()), nullptr};
  pid_t child = 0;
  // The error number is the return value; errno is not used.
  const int failed = ::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (failed != 0) {
    Log::Error("'{}' is not opened: {} could not be started ({})", address, program, failed);
    return false;
  }
  Log::Info("'{}' handed to {}", address, program);
  // xdg-open hands the address over and ends; a thread of its own reaps it so no zombie is left.
  std::thread([child] {
    int status = 0;
    ::waitpid(child, &status, 0);
  }).detach();
  return true;
}

}  // namespace engine
