#pragma once

#include <string>

#include "engine/core/SystemClock.h"

namespace engine {

// A channel the game's notifications go out on.
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  // 0 (none) to 4 (high).
  int importance = 4;
};

// One notification to show the player at `fireTime`.
struct LocalNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  SystemClock::TimePoint fireTime;
};

// The device's local notifications: channels, notifications scheduled on them, and their cancelling.
class Notifier {
 public:
  virtual ~Notifier() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Schedules the notification; the id returned is never 0 and never returned twice.
  virtual int Send(const LocalNotification& notification, const std::string& channel) = 0;
  // An id that is not pending (shown already, cancelled, unknown) is nothing to cancel.
  virtual void Cancel(int id) = 0;
  // Shows what fell due by `now`; called now and then while the game runs.
  virtual void DeliverDue(SystemClock::TimePoint now) { (void)now; }

  // The notifier the game uses: the desktop's own (LocalNotifier) unless one was set.
  static Notifier& Current();
  // Sets the notifier (nullptr: back to the desktop's own); the caller keeps it alive while set.
  static void SetCurrent(Notifier* notifier);
};

}  // namespace engine
