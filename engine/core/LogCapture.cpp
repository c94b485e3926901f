/*
 * Registers a capture with the log for exactly its own lifetime and searches the lines gathered in
 * between. Searches are case-sensitive substring matches, and an empty text matches whenever there
 * is a line at all.
 */
#include "engine/core/LogCapture.h"

#include <algorithm>

namespace engine {

LogCapture::LogCapture() { Log::AddCapture(this); }

LogCapture::~LogCapture() { Log::RemoveCapture(this); }

bool LogCapture::Contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& l) { return l.text.find(text) != std::string::npos; });
}

// Level and text must match on the same line, not on two different ones.
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) {
    return l.level == level && l.text.find(text) != std::string::npos;
  });
}

int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.level == level; }));
}

std::string LogCapture::Text() const {
  std::string all;
  for (const Line& l : lines_) {
    all += "[";
    all += LogLevelName(l.level);
    all += "] ";
    all += l.text;
    all += "\n";
  }
  return all;
}

}  // namespace engine
