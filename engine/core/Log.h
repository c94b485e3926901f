#pragma once

#include <string>
#include <string_view>
#include <utility>

#include <fmt/core.h>

namespace engine {

class LogCapture;

enum class LogLevel { Debug, Info, Warning, Error };

// The engine log, on spdlog, fmt-style: engine::Log::Error("no bus in {}", sceneName).
// Warnings and errors go to standard error; with the trace switch on (--trace) every line from
// Debug up is printed to standard output. Tests read it through LogCapture.
class Log {
 public:
  template <class... Args>
  static void Debug(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
  }

  static void Write(LogLevel level, std::string_view message);
  static void SetTrace(bool on);
  static bool trace();
  // Whether warnings and errors also go to standard error (on by default).
  static void SetStandardError(bool on);

 private:
  friend class LogCapture;
  friend class CaptureSink;
  static void AddCapture(LogCapture* capture);
  static void RemoveCapture(LogCapture* capture);
  static void DeliverToCapture(LogCapture* capture, LogLevel level, std::string_view text);
};

std::string_view LogLevelName(LogLevel level);

}  // namespace engine
