#pragma once

#include "engine/platform/RewardCalendar.h"

namespace engine {

// The timed-reward timer: its next entry one hour after the last claim, entry 0 to 27; the claim event
// carries the entry.
class TimedRewards : public RewardCalendar {
 public:
  // Seconds between two claims.
  double interval = 3600.0;

 protected:
  std::string KeyPrefix() const override { return "TimedRewards"; }
  DateTime NextDue(const DateTime& last) const override {
    return last.AddSeconds(static_cast<std::int64_t>(interval));
  }
  int EventNumber(int day) const override { return day - 1; }
};

}  // namespace engine
