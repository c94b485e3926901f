#pragma once

#include <cstddef>
#include <deque>
#include <fstream>
#include <string>

namespace engine {

// What the audio did, a line an event ("12.40 play SFX Sounds/Hit Archer", "3.00 mute on"), stamped
// with the game time. The last lines are kept in memory (bounded) for tests; with a file open, every
// line is also written to it as it comes (`thornvale --audio-log FILE`).
class AudioLog {
 public:
  static constexpr std::size_t kKeptLines = 2048;

  // False (and nothing written) when the file cannot be opened.
  bool Open(const std::string& path);
  void Add(const std::string& event);
  const std::deque<std::string>& lines() const { return lines_; }
  void Clear() { lines_.clear(); }

 private:
  std::deque<std::string> lines_;
  std::ofstream file_;
};

}  // namespace engine
