#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/platform/Notifier.h"

namespace engine {

// The desktop's notifications: kept while the game runs, each handed to the desktop's notification
// service over D-Bus once it falls due (the game is left minimised for a day, say), or written as a log
// line where there is none; nothing is kept once the game closes.
class LocalNotifier : public Notifier {
 public:
  struct Pending {
    LocalNotification notification;
    std::string channel;
  };

  void RegisterChannel(const NotificationChannel& channel) override;
  int Send(const LocalNotification& notification, const std::string& channel) override;
  void Cancel(int id) override;
  void DeliverDue(SystemClock::TimePoint now) override;

  const std::map<int, Pending>& pending() const { return pending_; }
  bool HasChannel(const std::string& id) const { return channels_.count(id) > 0; }
  // How many were shown.
  int delivered() const { return delivered_; }
  // How many of those the desktop's notification service took.
  int shownByDesktop() const { return shownByDesktop_; }

 private:
  std::set<std::string> channels_;
  std::map<int, Pending> pending_;
  int lastId_ = 0;
  int delivered_ = 0;
  int shownByDesktop_ = 0;
};

}  // namespace engine
