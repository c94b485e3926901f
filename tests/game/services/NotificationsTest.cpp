// The two daily reminders on the shipped first map, with the desktop's notifier in the test's hands.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include <chrono>
#include <string>

#include "engine/core/PlayerPrefs.h"
#include "engine/core/SystemClock.h"
#include "engine/platform/LocalNotifier.h"
#include "engine/platform/UrlOpener.h"
#include "game/localisation/TextManager.h"
#include "game/services/NotificationsManager.h"
#include "tests/game/interface/FirstMapScene.h"

// posix_spawn takes the environment as an argument, and POSIX leaves it to the program to declare
// this variable. The bus daemon below is started with it, so it sees the same environment as the
// test.
extern char** environ;

namespace {

class NotificationsScene : public FirstMapScene {
 protected:
  void SetUp() override {
    // The notifier must be current before the scene loads: the tests find reminders pending as
    // soon as SetUp ends, so they were scheduled during loading and would otherwise have gone
    // elsewhere.
    engine::Notifier::SetCurrent(&notifier);
    FirstMapScene::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so without this check the next
    // line could go through a hub that was never set.
    if (HasFatalFailure()) return;
    reminders = hub->notificationsManager.get();
    ASSERT_NE(reminders, nullptr);
  }
  void TearDown() override {
    // The scene is taken down first, while it can still reach a notifier. Only then is the pointer
    // cleared, because the notifier is a member and dies with the fixture.
    FirstMapScene::TearDown();
    engine::Notifier::SetCurrent(nullptr);
  }
  // A key that was never written reads as 0. Ids are never 0, so 0 stands for "nothing scheduled"
  // in the tests.
  int Stored(const char* key) const { return engine::PlayerPrefs::GetInt(key, 0); }
  // The pending reminder of that stored id.
  const engine::LocalNotification* Pending(const char* key) const {
    // The pointer leads into the notifier's own table, so it must not be used after that entry is
    // cancelled or delivered. A stored id that is no longer pending gives null.
    const auto it = notifier.pending().find(Stored(key));
    return it == notifier.pending().end() ? nullptr : &it->second.notification;
  }

  engine::LocalNotifier notifier;
  NotificationsManager* reminders = nullptr;
};

// The slot gets no building, which leaves the resources reminder as the only one to expect.
class NoFarm : public NotificationsScene {
  std::string Slot() const override { return "UPDATE Kingdom SET NewGame = 0, Map = 1;"; }
};

// The slot differs from NoFarm only by this one building row, so a second reminder can only be due
// to it.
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
  // A period of 3600 seconds as a double gives fractional hours. The tolerance of 0.01 h is 36 s,
  // which leaves room for the time that passes between scheduling and this reading.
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
    // The argument runs true, false, true, so leaving the application and coming back must both
    // renew the reminders.
    reminders->OnApplicationPause(pause % 2 == 0);
    EXPECT_EQ(notifier.pending().size(), 2u);
    // These ids were read before the pause. If they were still pending, every pause would add two
    // more reminders to the player's list.
    EXPECT_FALSE(notifier.pending().count(resources)) << "the old one is cancelled";
    EXPECT_FALSE(notifier.pending().count(reward));
    resources = Stored("ResourcesNotification");
    reward = Stored("DailyRewardNotification");
    EXPECT_NE(resources, reward);
    // The manager's identifier keeps the id of its latest send, so this also fixes the order:
    // resources first, the reward second.
    EXPECT_EQ(reminders->identifier, reward) << "the one scheduled last";
  }
  // Copied as a string, because the next pause cancels the notification that Pending points into.
  const std::string english = Pending("DailyRewardNotification")->text;
  hub->textManager->Spanish(true);
  engine->Tick();
  const std::string spanish = hub->textManager->GetTextFromString("NOTIFICATION_REWARDS_TEXT");
  // If both languages gave the same text, the comparison after the next pause would pass without
  // any translation.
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
  // Cancelled before the second send, so that an id handed out again after its release would show
  // up as b equal to a.
  notifier.Cancel(a);
  const int b = notifier.Send({"B", "b", "", "", now + std::chrono::hours(24)}, "default_channel");
  EXPECT_NE(a, 0);
  EXPECT_NE(b, a);
  // An id that was never given out: cancelling it must leave B pending, which the single delivery
  // below confirms.
  notifier.Cancel(12345);
  notifier.DeliverDue(now + std::chrono::hours(23));
  EXPECT_EQ(notifier.delivered(), 0);
  // The exact moment of firing already counts as due. The call an hour later finds nothing, since
  // a delivered reminder leaves the pending table.
  notifier.DeliverDue(now + std::chrono::hours(24));
  notifier.DeliverDue(now + std::chrono::hours(25));
  EXPECT_EQ(notifier.delivered(), 1);
  EXPECT_TRUE(notifier.pending().empty());
}

// A notification service of the test's own on a private session bus: what the desktop would be given.
class PrivateSessionBus {
 public:
  // Every failure on the way leaves the address empty, and the test takes an empty address as its
  // sign to skip. On success the daemon runs until the destructor.
  PrivateSessionBus() {
    if (engine::UrlOpener::FindOnPath("dbus-daemon").empty()) return;
    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end, which is where --print-address=1
    // puts the address.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = engine::UrlOpener::FindOnPath("dbus-daemon");
    // With --nofork the daemon stays our direct child, so the pid from the spawn is the one to
    // signal and to wait for.
    std::vector<char*> argv = {program.data(), const_cast<char*>("--session"), const_cast<char*>("--nofork"),
                               const_cast<char*>("--print-address=1"), nullptr};
    const int failed = ::posix_spawn(&daemon, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (failed != 0) {
      ::close(out[0]);
      // After a failed spawn the pid's value is unspecified, so it is put back to 0 for the
      // destructor's check.
      daemon = 0;
      return;
    }
    char line[512] = {};
    std::size_t got = 0;
    // One byte at a time up to the newline, at most 511 characters so that the terminator fits.
    // Our copy of the write end is already closed, so a daemon that dies silently ends the loop
    // instead of blocking it.
    while (got < sizeof line - 1) {
      const ssize_t n = ::read(out[0], line + got, 1);
      if (n <= 0 || line[got] == '\n') break;
      ++got;
    }
    ::close(out[0]);
    line[got] = '\0';
    address = line;
  }
  ~PrivateSessionBus() {
    // A pid of 0 must not reach kill, which would signal the test's whole process group.
    if (daemon > 0) {
      ::kill(daemon, SIGTERM);
      ::waitpid(daemon, nullptr, 0);
    }
  }
  std::string address;

 private:
  pid_t daemon = 0;
};

// Takes the notification service's name on the bus and keeps what each Notify carried.
class FakeNotificationService {
 public:
  // Until the name is taken, ready stays false; an early return also leaves the thread unstarted.
  explicit FakeNotificationService(const std::string& address) {
    if (sd_bus_new(&bus) < 0) return;
    sd_bus_set_address(bus, address.c_str());
    // Marks the connection as a client of a message bus, so that starting it performs the Hello
    // exchange; a connection given its address by hand needs this.
    sd_bus_set_bus_client(bus, 1);
    if (sd_bus_start(bus) < 0) return;
    // Static because sd-bus keeps a pointer to the table and does not copy it.
    static const sd_bus_vtable vtable[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", &FakeNotificationService::Notify, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END};
    sd_bus_add_object_vtable(bus, nullptr, "/org/freedesktop/Notifications", "org.freedesktop.Notifications", vtable,
                             this);
    // The name is requested before the thread starts. From then on only the thread uses the
    // connection, until the destructor has joined it, since an sd-bus connection is not made for
    // use by several threads at once.
    ready = sd_bus_request_name(bus, "org.freedesktop.Notifications", 0) >= 0;
    serving = std::thread([this] {
      while (!stopping) {
        if (sd_bus_process(bus, nullptr) > 0) continue;
        // The wait is in microseconds, so a stop is noticed after about 50 ms even on a silent
        // bus.
        sd_bus_wait(bus, 50'000);
      }
    });
  }
  ~FakeNotificationService() {
    stopping = true;
    if (serving.joinable()) serving.join();
    sd_bus_flush_close_unref(bus);
  }
  std::vector<std::pair<std::string, std::string>> Received() {
    std::lock_guard guard(lock);
    return received;
  }
  bool ready = false;

 private:
  static int Notify(sd_bus_message* m, void* self, sd_bus_error*) {
    auto* service = static_cast<FakeNotificationService*>(self);
    const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
    uint32_t replaces = 0;
    // Only the first five arguments are read; the actions, hints and timeout that follow are left
    // in the message.
    sd_bus_message_read(m, "susss", &app, &replaces, &icon, &summary, &body);
    {
      std::lock_guard guard(service->lock);
      service->received.emplace_back(summary ? summary : "", body ? body : "");
    }
    // The id in the reply is the count so far, 1 for the first notification.
    return sd_bus_reply_method_return(m, "u", static_cast<uint32_t>(service->received.size()));
  }

  sd_bus* bus = nullptr;
  std::atomic<bool> stopping{false};
  std::thread serving;
  std::mutex lock;
  std::vector<std::pair<std::string, std::string>> received;
};

TEST(LocalNotifierTest, ADueReminderGoesToTheDesktopsNotificationServiceOverDBus) {
  PrivateSessionBus session;
  if (session.address.empty()) GTEST_SKIP() << "dbus-daemon is not installed (Debian package dbus-daemon): no private session bus";
  FakeNotificationService service(session.address);
  ASSERT_TRUE(service.ready) << "the fake service could not take its name on " << session.address;
  const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // A copy, because the setenv below may invalidate what getenv returned. Afterwards the old
  // pointer serves only to tell whether the variable was set.
  const std::string keep = old ? old : "";
  ::setenv("DBUS_SESSION_BUS_ADDRESS", session.address.c_str(), 1);

  engine::LocalNotifier notifier;
  notifier.RegisterChannel({"default_channel", "Default Channel", "For generic notifications", 4});
  const auto now = engine::SystemClock::Now();
  notifier.Send({"Your kingdom waits", "The storehouses are full", "resources_icon", "game_icon",
                 now + std::chrono::hours(24)}, "default_channel");
  notifier.Send({"Tomorrow's reward", "later", "reward_icon", "game_icon", now + std::chrono::hours(48)},
                "default_channel");
  notifier.DeliverDue(now + std::chrono::hours(24));
  EXPECT_EQ(notifier.shownByDesktop(), 1);
  const auto received = service.Received();
  ASSERT_EQ(received.size(), 1u) << "only the one that fell due";
  EXPECT_EQ(received[0].first, "Your kingdom waits");
  EXPECT_EQ(received[0].second, "The storehouses are full");

  // The service gone, the next one falls back to the log line.
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
  // The fake service is still running on its own bus, so a count that stays at 1 shows that the
  // notifier did not reuse an earlier connection. Delivered rises to 2 whichever way the reminder
  // was shown.
  notifier.DeliverDue(now + std::chrono::hours(48));
  EXPECT_EQ(notifier.delivered(), 2);
  EXPECT_EQ(notifier.shownByDesktop(), 1);
  if (old)
    ::setenv("DBUS_SESSION_BUS_ADDRESS", keep.c_str(), 1);
  else
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
