#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

// The daily-reward calendar, as far as the game has one yet: its stored state and the reset a new game
// asks for. The claim days, the timer and the claim event come with the calendar window; until then this
// stand-in keeps the state and counts its resets, so the new-game flow can be followed headless.
class DailyRewards : public Component {
 public:
  // The last day claimed (1 to 28; 0 before the first claim), when it was claimed ("yyyy-MM-dd HH:mm:ss",
  // empty before the first claim), and the offset the debugging panel adds to the clock, in seconds.
  int lastClaimedDay = 0;
  std::string lastClaimTime;
  double debugTimeOffset = 0.0;

  // Forgets the stored state, so that the next claim is day 1.
  void Reset();
  // How many times Reset has run on this calendar.
  int resetCount() const { return resetCount_; }

 private:
  int resetCount_ = 0;
};

}  // namespace engine
