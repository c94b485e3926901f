/*
 * Sends every log line through one shared spdlog logger, which passes it to a capture sink and at
 * most one console sink. Write reaches the logger through State(), which builds it on first use;
 * the two switches set a flag and call Rebuild for a new logger over the same sinks. The capture
 * sink is part of each logger built, so registered captures go on receiving lines after a switch.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include "engine/core/LogCapture.h"

namespace engine {

namespace {
LogLevel FromSpd(spdlog::level::level_enum level);
}  // namespace

// Hands every line to the live captures (tests).
class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  // Not owned: a LogCapture adds itself on construction and removes itself on destruction.
  std::vector<LogCapture*> captures;

 protected:
  // base_sink calls this with its non-recursive mutex held, so a capture must not log from here.
  void sink_it_(const spdlog::details::log_msg& msg) override {
    const std::string_view text(msg.payload.data(), msg.payload.size());
    for (LogCapture* capture : captures) Log::DeliverToCapture(capture, FromSpd(msg.level), text);
  }
  void flush_() override {}
};

namespace {

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return spdlog::level::debug;
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

// Critical, which ToSpd never produces, falls to the default and counts as an error.
LogLevel FromSpd(spdlog::level::level_enum level) {
  switch (level) {
    case spdlog::level::trace:
    case spdlog::level::debug:
      return LogLevel::Debug;
    case spdlog::level::info:
      return LogLevel::Info;
    case spdlog::level::warn:
      return LogLevel::Warning;
    default:
      return LogLevel::Error;
  }
}

struct LogState {
  std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
  std::shared_ptr<spdlog::sinks::stderr_sink_mt> standardError =
      std::make_shared<spdlog::sinks::stderr_sink_mt>();
  std::shared_ptr<spdlog::sinks::stdout_sink_mt> standardOutput =
      std::make_shared<spdlog::sinks::stdout_sink_mt>();
  std::shared_ptr<spdlog::logger> logger;
  bool trace = false;
  bool useStandardError = true;

  LogState() {
    // Filters at the sink, not at the logger, so captures still get Debug and Info lines.
    standardError->set_level(spdlog::level::warn);
    standardError->set_pattern("[%l] %v");
    standardOutput->set_pattern("[engine] [%l] %v");
    Rebuild();
  }
  void Rebuild() {
    std::vector<spdlog::sink_ptr> sinks{capture};
    // Trace wins over the standard error switch: with it on, warnings too go to standard output
    // only.
    if (trace)
      sinks.push_back(standardOutput);
    else if (useStandardError)
      sinks.push_back(standardError);
    logger = std::make_shared<spdlog::logger>("engine", sinks.begin(), sinks.end());
    // An spdlog logger starts at info; without this, Debug lines would reach no sink.
    logger->set_level(spdlog::level::debug);
    // A trace reaches its file line by line: a run killed mid-write keeps the lines before the kill.
    logger->flush_on(trace ? spdlog::level::debug : spdlog::level::warn);
  }
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Log::DeliverToCapture(LogCapture* capture, LogLevel level, std::string_view text) {
  capture->Add(level, text);
}

void Log::Write(LogLevel level, std::string_view message) {
  // The message is already formatted and goes in as an argument, so braces in it are not read as
  // placeholders.
  State().logger->log(ToSpd(level), "{}", message);
}

void Log::SetTrace(bool on) {
  State().trace = on;
  State().Rebuild();
}

bool Log::trace() { return State().trace; }

void Log::SetStandardError(bool on) {
  State().useStandardError = on;
  State().Rebuild();
}

void Log::AddCapture(LogCapture* capture) { State().capture->captures.push_back(capture); }

void Log::RemoveCapture(LogCapture* capture) {
  auto& captures = State().capture->captures;
  captures.erase(std::remove(captures.begin(), captures.end(), capture), captures.end());
}

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

}  // namespace engine
