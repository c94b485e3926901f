#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace datafixture {

// Runs the process in the time zone `tz` (a TZ value such as "UTC0", "JST-9", "PST8PDT") until it goes,
// then gives back the zone it found.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) before = old;
    Set(tz);
  }
  ~ScopedTimeZone() {
    if (before)
      Set(before->c_str());
    else {
      unsetenv("TZ");
      tzset();
    }
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  static void Set(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }

 private:
  std::optional<std::string> before;
};

}  // namespace datafixture
