/*
 * Holds sent notifications by id until DeliverDue is called with a time that has reached their
 * fireTime; until then Cancel can take them back. No timer runs here, so delivery waits for that
 * call.
 */
#include "engine/platform/LocalNotifier.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/DesktopNotifications.h"

namespace engine {

void LocalNotifier::RegisterChannel(const NotificationChannel& channel) { channels_.insert(channel.id); }

int LocalNotifier::Send(const LocalNotification& notification, const std::string& channel) {
  // A missing channel only draws a warning; the notification is queued all the same.
  if (!HasChannel(channel)) Log::Warning("notifications: '{}' is sent on the unregistered channel '{}'", notification.title, channel);
  // Ids go up and are never 0; past the largest int they start again at 1 (no pending one is that old).
  lastId_ = lastId_ == std::numeric_limits<int>::max() ? 1 : lastId_ + 1;
  pending_[lastId_] = {notification, channel};
  return lastId_;
}

// An id that is unknown or already delivered changes nothing.
void LocalNotifier::Cancel(int id) { pending_.erase(id); }

void LocalNotifier::DeliverDue(SystemClock::TimePoint now) {
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->second.notification.fireTime > now) {
      ++it;
      continue;
    }
    const LocalNotification& due = it->second.notification;
    std::string why;
    if (DesktopNotifications::Show(due.title, due.text, due.largeIcon, why)) {
      ++shownByDesktop_;
      Log::Info("reminder shown by the desktop: {}", due.title);
    } else {
      // A refused reminder is written to the log and dropped like a shown one, with no second try.
      Log::Info("reminder: {}: {} (the desktop did not take it: {})", due.title, due.text, why);
    }
    ++delivered_;
    // Erased last, since `due` refers into this entry; erase returns the next one, which keeps the
    // loop valid.
    it = pending_.erase(it);
  }
}

}  // namespace engine
