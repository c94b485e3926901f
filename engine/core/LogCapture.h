#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Collects every engine log line written while it lives (tests):
//   engine::LogCapture log;
//   ...
//   EXPECT_TRUE(log.Contains("already destroyed on application quit"));
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  // Some line contains `text`.
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(LogLevel level) const;
  void Clear() { lines_.clear(); }
  // Every line, one per row, "[level] text" (for failure messages).
  std::string Text() const;

 private:
  friend class Log;
  void Add(LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); }
  std::vector<Line> lines_;
};

}  // namespace engine
