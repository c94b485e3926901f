#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/platform/Notifier.h"

namespace engine {

// The desktop's notifications: kept while the game runs, each shown as a log line once it falls due
// (the game is left minimised for a day, say); nothing is kept once the game closes.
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

 private:
  std::set<std::string> channels_;
  std::map<int, Pending> pending_;
  int lastId_ = 0;
  int delivered_ = 0;
};

}  // namespace engine
