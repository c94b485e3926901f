#pragma once

#include <string>

namespace engine {

// Opens an address in the desktop's own program for it: `xdg-open`, looked up on PATH, run directly
// (no shell) with the address as its one argument, and not waited for. Only an absolute http(s) address
// or a file: address of a page that exists is opened; anything else is refused and logged.
class UrlOpener {
 public:
  // Whether the address was handed to xdg-open.
  static bool Open(const std::string& address);
  // Whether an address is one that may be opened (see above).
  static bool Openable(const std::string& address);
  // The program's full path as PATH finds it, empty when it is not there.
  static std::string FindOnPath(const std::string& program);
};

}  // namespace engine
