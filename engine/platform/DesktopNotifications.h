#pragma once

#include <string>

namespace engine {

// The desktop's notification service (org.freedesktop.Notifications on the session's D-Bus), reached
// through sd-bus. Each Show is one call, waited for 2 s at most.
class DesktopNotifications {
 public:
  static constexpr unsigned long long TimeoutMicroseconds = 2'000'000;
  // Whether the service took the notification; false (and why, in `why`) without a session bus, without
  // the service on it, or when it answered with an error.
  static bool Show(const std::string& title, const std::string& text, const std::string& icon, std::string& why);
};

}  // namespace engine
