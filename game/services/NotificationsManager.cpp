/*
 * Keeps one pending reminder of each kind by storing its id in the preferences, where 0 means none
 * was sent. Start registers the channel and runs two routines: one sends the first reminders once
 * the texts and roster are ready, the other delivers what is due. Each pause callback goes through
 * the same launch methods, which cancel the stored id before storing a new one.
 */
#include "game/services/NotificationsManager.h"

#include <chrono>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SystemClock.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/core/WaitForSecondsRealtime.h"
#include "game/citizens/CitizenController.h"
#include "engine/platform/Notifier.h"
#include "game/foundation/GameController.h"
#include "game/kingdom/GameRequirementController.h"
#include "game/localisation/TextManager.h"

THORNVALE_COMPONENT(NotificationsManager, identifier);

namespace {

constexpr const char* kChannel = "default_channel";

// Without a hub or a text manager the key itself becomes the text, so a reminder can still be
// built.
std::string Text(const char* key) {
  const GameController* hub = GameController::OfScene();
  TextManager* texts = hub ? hub->textManager.get() : nullptr;
  return texts ? texts->GetTextFromString(key) : key;
}

engine::LocalNotification Reminder(const char* title, const char* text, const char* smallIcon) {
  return {Text(title), Text(text), smallIcon, "game_icon", engine::SystemClock::Now() + std::chrono::hours(24)};
}

}  // namespace

void NotificationsManager::Start() {
  // The channel is registered before either routine starts, because both reminders are sent to it
  // by this id.
  engine::Notifier::Current().RegisterChannel({kChannel, "Default Channel", "For generic notifications", 4});
  StartCoroutine(FirstReminders());
  StartCoroutine(DeliverDue());
}

engine::Routine NotificationsManager::FirstReminders() {
  // The texts need the player's language and the farm check the kingdom's buildings: both are there
  // once the roster has its King.
  const GameController* hub = GameController::OfScene();
  engine::Ref<TextManager> texts = hub ? hub->textManager : engine::Ref<TextManager>();
  if (texts) co_await TextManager::WaitForChosenLanguage(texts);
  while (hub && hub->citizControl && hub->citizControl->citizenList.empty()) co_await engine::WaitForSeconds{0.5};
  LaunchResourcesNotification();
  LaunchDailyRewardNotification();
}

// The flag is ignored: going away and coming back both restart the 24 hours.
void NotificationsManager::OnApplicationPause(bool) {
  LaunchResourcesNotification();
  LaunchDailyRewardNotification();
}

void NotificationsManager::LaunchResourcesNotification() {
  engine::Notifier& notifier = engine::Notifier::Current();
  if (const int previous = engine::PlayerPrefs::GetInt("ResourcesNotification", 0); previous != 0)
    notifier.Cancel(previous);
  identifier = notifier.Send(
      Reminder("NOTIFICATION_RESOURCES_TITLE", "NOTIFICATION_RESOURCES_TEXT", "resources_icon"), kChannel);
  engine::PlayerPrefs::SetInt("ResourcesNotification", identifier);
  engine::PlayerPrefs::Save();
}

void NotificationsManager::LaunchDailyRewardNotification() {
  engine::Notifier& notifier = engine::Notifier::Current();
  if (const int previous = engine::PlayerPrefs::GetInt("DailyRewardNotification", 0); previous != 0) {
    notifier.Cancel(previous);
  } else {
    // The first one waits for the kingdom's first farm; from then on it is always replaced.
    const GameController* hub = GameController::OfScene();
    // A missing hub or requirements object counts as no farm. Nothing is sent or stored then, so
    // the next launch asks again.
    const GameRequirementController* requirements = hub ? hub->Requirements.get() : nullptr;
    if (!requirements || !requirements->GetRequirement(Requirement::Building_Farm, 0)) return;
  }
  // Both reminders write this field, so it can't tell which kind it holds; cancelling relies on
  // the stored preferences instead.
  identifier = notifier.Send(Reminder("REWARD", "NOTIFICATION_REWARDS_TEXT", "reward_icon"), kChannel);
  engine::PlayerPrefs::SetInt("DailyRewardNotification", identifier);
  engine::PlayerPrefs::Save();
}

engine::Routine NotificationsManager::DeliverDue() {
  for (;;) {
    // The wait comes first, so this loop delivers nothing in its first minute, and a reminder can
    // arrive up to about a minute late.
    co_await engine::WaitForSecondsRealtime{60.0};
    engine::Notifier::Current().DeliverDue(engine::SystemClock::Now());
  }
}
