#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

// A display for the windowed tests: the one in $DISPLAY, else an Xvfb server of this process's own
// (1280 x 720 x 24, stopped with the test). `reason` says why there is none when available() is false.
class VirtualDisplay {
 public:
  // The process's one display, made when first asked for.
  static VirtualDisplay& Shared() {
    static VirtualDisplay display;
    return display;
  }

  VirtualDisplay() {
    if (const char* display = std::getenv("DISPLAY"); display && *display) {
      available_ = true;
      return;
    }
    const char* candidates[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
    std::string xvfb;
    for (const char* c : candidates)
      if (std::filesystem::exists(c)) xvfb = c;
    if (xvfb.empty()) {
      reason_ = "Xvfb is not installed (scripts/setup installs xvfb) and $DISPLAY is not set";
      return;
    }
    // A display number of our own, so tests running side by side do not meet.
    for (int attempt = 0; attempt < 20 && !available_; ++attempt) {
      const int number = 200 + static_cast<int>((::getpid() * 7 + attempt * 131) % 5000);
      const std::string name = ":" + std::to_string(number);
      if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) continue;
      server_ = ::fork();
      if (server_ == 0) {
        // The server goes with the test, however the test ends, and keeps its chatter to itself.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        ::execl(xvfb.c_str(), "Xvfb", name.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
      }
      for (int wait = 0; wait < 100; ++wait) {
        if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) {
          ::setenv("DISPLAY", name.c_str(), 1);
          available_ = true;
          break;
        }
        int status = 0;
        if (::waitpid(server_, &status, WNOHANG) == server_) break;  // it could not start on that number
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      if (!available_) Stop();
    }
    if (!available_) reason_ = "Xvfb did not start";
  }
  ~VirtualDisplay() {
    if (server_ > 0) {
      ::unsetenv("DISPLAY");
      Stop();
    }
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool available() const { return available_; }
  const std::string& reason() const { return reason_; }

 private:
  void Stop() {
    if (server_ <= 0) return;
    ::kill(server_, SIGTERM);
    ::waitpid(server_, nullptr, 0);
    server_ = -1;
  }
  bool available_ = false;
  pid_t server_ = -1;
  std::string reason_;
};
