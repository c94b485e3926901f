/*
 * Stamps each event with the game time, then sends it to the file, if open, and to a bounded
 * in-memory queue.
 */
#include "engine/audio/AudioLog.h"

#include <fmt/format.h>

#include "engine/core/Time.h"

namespace engine {

bool AudioLog::Open(const std::string& path) {
  file_.open(path, std::ios::out | std::ios::trunc);
  return static_cast<bool>(file_);
}

void AudioLog::Add(const std::string& event) {
  std::string line = fmt::format("{:.2f} {}", Time::timeAsDouble(), event);
  if (file_) {
    file_ << line << '\n';
    // Flushed line by line, so the file can be followed while the game runs.
    file_.flush();
  }
  if (lines_.size() >= kKeptLines) lines_.pop_front();
  lines_.push_back(std::move(line));
}

}  // namespace engine
