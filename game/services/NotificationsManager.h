#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// The two daily reminders: the resources one, and the daily reward's once the kingdom has a farm. Each is
// due a day after the game last started, paused or came back, and each start or pause replaces it; the id
// of the one pending is kept in the preferences so the next one can cancel it.
class NotificationsManager : public engine::Component {
 public:
  // The id of the reminder scheduled last.
  int identifier = 0;

  void Start() override;
  void OnApplicationPause(bool paused) override;
  void LaunchResourcesNotification();
  void LaunchDailyRewardNotification();

 private:
  engine::Routine FirstReminders();
  engine::Routine DeliverDue();
};
