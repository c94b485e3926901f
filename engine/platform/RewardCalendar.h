#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/DateTime.h"
#include "engine/platform/CalendarReward.h"

namespace engine {

// A run of 28 rewards claimed one after the other on the device's clock, its state kept in the preferences
// (not in a save slot): the last reward claimed (1 to 28; 0 before the first claim), when it was claimed,
// and the offset a debugging panel adds to the clock. The first reward is claimable at once; each next one
// from the moment the kind of calendar names (NextDue) after the last claim; a missed day does not break
// the run, and after the 28th it starts again at the first. A clock set earlier than the last claim only
// delays the next one.
class RewardCalendar : public Component {
 public:
  static constexpr int Count = 28;

  // The 28 entries the window shows.
  std::vector<CalendarReward> rewards;
  // The window stays open after a claim.
  bool keepOpen = false;
  int lastClaimedDay = 0;
  // "yyyy-MM-dd HH:mm:ssZ" (UTC), empty before the first claim.
  std::string lastClaimTime;
  double debugTimeOffset = 0.0;

  // (the claimed reward's number: the day 1 to 28 for the daily calendar, the entry 0 to 27 for the timer)
  Event<int> onClaimPrize{"RewardCalendar.onClaimPrize"};
  Event<> onInitialize{"RewardCalendar.onInitialize"};
  // Claims go through only while this says so (unset: always), so nothing is claimed that the game
  // cannot pay yet.
  std::function<bool()> claimGate;
  // Pays the claimed reward (its event number) and keeps it before the claim itself is kept; false when
  // the reward could not be kept, and then the claim is not made either. Unset: the claim event pays.
  std::function<bool(int)> payer;

  void Awake() override;
  void Start() override;

  // The clock the calendar goes by: the device's, plus the debugging offset.
  DateTime Now() const;
  // The reward claimable now (1 to 28), or 0.
  int availableReward() const;
  // Seconds until the next reward is claimable; 0 or less when one is.
  std::int64_t TimeLeft() const;
  // The time left as "HH:mm:ss" (hours of two digits or more); "00:00:00" when a reward is claimable.
  std::string FormattedTimeLeft() const;
  // Claims the available reward: the payer pays and keeps it, then the claim is kept on the device, then
  // the claim event. False (nothing claimed) when none is available, the gate is closed or the payer could
  // not keep the reward.
  bool ClaimPrize();
  // Forgets the stored state, so that the next claim is the first reward; raises the initialisation event.
  void Reset();
  // How many times Reset has run on this calendar.
  int resetCount() const { return resetCount_; }
  // Moves the calendar's clock (the debugging panel's buttons).
  void AdvanceClock(double seconds);

 protected:
  // The preference keys' prefix ("DailyRewards").
  virtual std::string KeyPrefix() const = 0;
  // When the next reward is due after a claim at `last`.
  virtual DateTime NextDue(const DateTime& last) const = 0;
  // The number the claim event carries for reward `day` (1 to 28).
  virtual int EventNumber(int day) const = 0;

 private:
  void Load();
  void Store();

  int resetCount_ = 0;
};

}  // namespace engine
