// The two daily reminders on the shipped first map, with the desktop's notifier in the test's hands.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/PlayerPrefs.h"
#include "engine/core/SystemClock.h"
#include "engine/platform/LocalNotifier.h"
#include "game/localisation/TextManager.h"
#include "game/services/NotificationsManager.h"
#include "tests/game/interface/FirstMapScene.h"

namespace {

class NotificationsScene : public FirstMapScene {
 protected:
  void SetUp() override {
    engine::Notifier::SetCurrent(&notifier);
    FirstMapScene::SetUp();
    if (HasFatalFailure()) return;
    reminders = hub->notificationsManager.get();
    ASSERT_NE(reminders, nullptr);
  }
  void TearDown() override {
    FirstMapScene::TearDown();
    engine::Notifier::SetCurrent(nullptr);
  }
  int Stored(const char* key) const { return engine::PlayerPrefs::GetInt(key, 0); }
  // The pending reminder of that stored id.
  const engine::LocalNotification* Pending(const char* key) const {
    const auto it = notifier.pending().find(Stored(key));
    return it == notifier.pending().end() ? nullptr : &it->second.notification;
  }

  engine::LocalNotifier notifier;
  NotificationsManager* reminders = nullptr;
};

class NoFarm : public NotificationsScene {
  std::string Slot() const override { return "UPDATE Kingdom SET NewGame = 0, Map = 1;"; }
};

class WithAFarm : public NotificationsScene {
  std::string Slot() const override {
    return "UPDATE Kingdom SET NewGame = 0, Map = 1;"
           "INSERT INTO Playerbuildings (Id, Buildingkind, Xposition, Zposition) VALUES (2, 4, 22, -4);";
  }
};

TEST_F(NoFarm, OnlyTheResourcesReminderIsScheduledADayAhead) {
  EXPECT_TRUE(notifier.HasChannel("default_channel"));
  ASSERT_EQ(notifier.pending().size(), 1u);
  EXPECT_EQ(Stored("DailyRewardNotification"), 0);
  const engine::LocalNotification* resources = Pending("ResourcesNotification");
  ASSERT_NE(resources, nullptr);
  EXPECT_EQ(resources->title, hub->textManager->GetTextFromString("NOTIFICATION_RESOURCES_TITLE"));
  EXPECT_EQ(resources->smallIcon, "resources_icon");
  const auto ahead = resources->fireTime - engine::SystemClock::Now();
  const double hours = std::chrono::duration<double, std::ratio<3600>>(ahead).count();
  EXPECT_NEAR(hours, 24.0, 0.01);
  // A pause replaces it: still one, under a new id.
  const int first = Stored("ResourcesNotification");
  reminders->OnApplicationPause(true);
  EXPECT_EQ(notifier.pending().size(), 1u);
  EXPECT_NE(Stored("ResourcesNotification"), first);
  EXPECT_NE(Stored("ResourcesNotification"), 0);
}

TEST_F(WithAFarm, EachPauseCancelsBothByTheirStoredIdsAndSchedulesThemInTheLanguageOfTheMoment) {
  ASSERT_EQ(notifier.pending().size(), 2u) << "the farm brings the daily reward's reminder at once";
  int resources = Stored("ResourcesNotification"), reward = Stored("DailyRewardNotification");
  for (int pause = 0; pause < 3; ++pause) {
    reminders->OnApplicationPause(pause % 2 == 0);
    EXPECT_EQ(notifier.pending().size(), 2u);
    EXPECT_FALSE(notifier.pending().count(resources)) << "the old one is cancelled";
    EXPECT_FALSE(notifier.pending().count(reward));
    resources = Stored("ResourcesNotification");
    reward = Stored("DailyRewardNotification");
    EXPECT_NE(resources, reward);
    EXPECT_EQ(reminders->identifier, reward) << "the one scheduled last";
  }
  const std::string english = Pending("DailyRewardNotification")->text;
  hub->textManager->Spanish(true);
  engine->Tick();
  const std::string spanish = hub->textManager->GetTextFromString("NOTIFICATION_REWARDS_TEXT");
  ASSERT_NE(spanish, english);
  reminders->OnApplicationPause(false);
  EXPECT_EQ(Pending("DailyRewardNotification")->text, spanish);
  EXPECT_EQ(Pending("DailyRewardNotification")->smallIcon, "reward_icon");
}

TEST(LocalNotifierTest, IdsAreNeverZeroNorReusedAndADueReminderIsShownOnce) {
  engine::LocalNotifier notifier;
  notifier.RegisterChannel({"default_channel", "Default Channel", "For generic notifications", 4});
  const auto now = engine::SystemClock::Now();
  const int a = notifier.Send({"A", "a", "", "", now + std::chrono::hours(24)}, "default_channel");
  notifier.Cancel(a);
  const int b = notifier.Send({"B", "b", "", "", now + std::chrono::hours(24)}, "default_channel");
  EXPECT_NE(a, 0);
  EXPECT_NE(b, a);
  notifier.Cancel(12345);
  notifier.DeliverDue(now + std::chrono::hours(23));
  EXPECT_EQ(notifier.delivered(), 0);
  notifier.DeliverDue(now + std::chrono::hours(24));
  notifier.DeliverDue(now + std::chrono::hours(25));
  EXPECT_EQ(notifier.delivered(), 1);
  EXPECT_TRUE(notifier.pending().empty());
}

}  // namespace
