/*
 * Keeps a run of rewards as three values, the last day claimed, the claim time and a clock offset,
 * and derives everything else from them on demand. TimeLeft compares the due time with Now,
 * availableReward turns that into a day, and ClaimPrize acts on that day. Load must come before
 * the other calls, as it replaces the values in memory; each change is then written through Store
 * or Reset.
 */
#include "engine/platform/RewardCalendar.h"

#include <chrono>
#include <cmath>
#include <exception>

#include <fmt/core.h>

#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SystemClock.h"

namespace engine {

void RewardCalendar::Awake() { Load(); }

void RewardCalendar::Start() { onInitialize.Invoke(); }

void RewardCalendar::Load() {
  const std::string prefix = KeyPrefix();
  lastClaimedDay = PlayerPrefs::GetInt(prefix + "LastClaimedDay");
  // A stored day outside 0 to 28 counts as no claim yet, so the run restarts at reward 1.
  if (lastClaimedDay < 0 || lastClaimedDay > Count) lastClaimedDay = 0;
  lastClaimTime = PlayerPrefs::GetString(prefix + "LastClaimTime");
  debugTimeOffset = PlayerPrefs::GetFloat(prefix + "DebugTimeOffset");
  // A claim time kept without its zone (earlier versions wrote local time) is read as local once and kept
  // again in UTC, so that a later change of zone does not move it.
  if (!lastClaimTime.empty() && !DateTime::NamesZone(lastClaimTime)) {
    // Store writes all three values, so this has to come after the offset is read. Text that does
    // not parse stays as it is.
    if (const std::optional<DateTime> local = DateTime::Parse(lastClaimTime)) {
      lastClaimTime = local->ToStoredText();
      Store();
    }
  }
}

void RewardCalendar::Store() {
  const std::string prefix = KeyPrefix();
  PlayerPrefs::SetInt(prefix + "LastClaimedDay", lastClaimedDay);
  PlayerPrefs::SetString(prefix + "LastClaimTime", lastClaimTime);
  PlayerPrefs::SetFloat(prefix + "DebugTimeOffset", static_cast<float>(debugTimeOffset));
  try {
    PlayerPrefs::Save();
  } catch (const std::exception& error) {
    Log::Error("{}: the calendar could not be kept: {}", KeyPrefix(), error.what());
  }
}

DateTime RewardCalendar::Now() const {
  const auto now = std::chrono::system_clock::to_time_t(SystemClock::Now());
  return DateTime::FromUnixSeconds(static_cast<std::int64_t>(now) + std::llround(debugTimeOffset));
}

std::int64_t RewardCalendar::TimeLeft() const {
  const std::optional<DateTime> last = DateTime::Parse(lastClaimTime);
  // No claim yet, or a time that cannot be read, makes the next reward due at once.
  if (!last) return 0;
  return NextDue(*last).UnixSeconds() - Now().UnixSeconds();
}

int RewardCalendar::availableReward() const {
  if (TimeLeft() > 0) return 0;
  // The remainder wraps the run: 0 gives 1, 5 gives 6, and 28 gives 1 again.
  return lastClaimedDay % Count + 1;
}

std::string RewardCalendar::FormattedTimeLeft() const {
  const std::int64_t left = TimeLeft();
  if (left <= 0) return "00:00:00";
  // Hours are not wrapped into days: 90061 seconds gives "25:01:01".
  return fmt::format("{:02}:{:02}:{:02}", left / 3600, left / 60 % 60, left % 60);
}

bool RewardCalendar::ClaimPrize() {
  const int day = availableReward();
  if (day == 0) return false;
  if (claimGate && !claimGate()) {
    Log::Info("{}: the reward of day {} waits until the game can pay it", KeyPrefix(), day);
    return false;
  }
  // The reward first: a claim kept before its reward would lose the reward to a kill or a refused save.
  if (payer && !payer(EventNumber(day))) {
    Log::Warning("{}: the reward of day {} could not be kept; the day stays to claim", KeyPrefix(), day);
    return false;
  }
  lastClaimedDay = day;
  // The next wait counts from the moment of the claim, not from when the reward fell due, so late
  // claims do not add up.
  lastClaimTime = Now().ToStoredText();
  Store();
  onClaimPrize.Invoke(EventNumber(day));
  return true;
}

void RewardCalendar::Reset() {
  lastClaimedDay = 0;
  lastClaimTime.clear();
  debugTimeOffset = 0.0;
  const std::string prefix = KeyPrefix();
  // The keys are removed rather than set to zero; the values in memory are already cleared, so a
  // failed save leaves this session reset all the same.
  for (const char* key : {"LastClaimedDay", "LastClaimTime", "DebugTimeOffset"})
    PlayerPrefs::DeleteKey(prefix + key);
  try {
    PlayerPrefs::Save();
  } catch (const std::exception& error) {
    Log::Error("{}: the reset calendar could not be kept: {}", prefix, error.what());
  }
  ++resetCount_;
  Log::Debug("{}: calendar reset", prefix);
  onInitialize.Invoke();
}

void RewardCalendar::AdvanceClock(double seconds) {
  debugTimeOffset += seconds;
  Store();
  onInitialize.Invoke();
}

}  // namespace engine
