#pragma once

#include "engine/platform/RewardCalendar.h"

namespace engine {

// The daily-reward calendar: one reward a day, day 1 to 28. The next day is claimable from the local
// midnight after the last claim; the claim event carries the day.
class DailyRewards : public RewardCalendar {
 protected:
  std::string KeyPrefix() const override { return "DailyRewards"; }
  DateTime NextDue(const DateTime& last) const override;
  int EventNumber(int day) const override { return day; }
};

}  // namespace engine
