#pragma once

#include <string>

namespace engine {

// One thing wrong with a content file the engine reads (a behaviour tree, an animator controller):
// where in the file (a node path, a clip name), the line, and what is wrong. The content compiler
// fails the build on these; at run time they are logged.
struct ContentProblem {
  std::string path;
  int line = 0;
  std::string message;

  // "file:line: path: message".
  std::string Describe(const std::string& file) const {
    std::string out = file;
    if (line > 0) out += ":" + std::to_string(line);
    return out + ": " + path + ": " + message;
  }
};

}  // namespace engine
