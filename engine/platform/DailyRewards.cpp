#include "engine/platform/DailyRewards.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace engine {

THORNVALE_COMPONENT(DailyRewards, lastClaimedDay, lastClaimTime, debugTimeOffset);

void DailyRewards::Reset() {
  lastClaimedDay = 0;
  lastClaimTime.clear();
  debugTimeOffset = 0.0;
  ++resetCount_;
  Log::Debug("daily rewards: calendar reset");
}

}  // namespace engine
