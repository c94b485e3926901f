/*
 * Sets the next claim by local calendar date, not by elapsed hours.
 */
#include "engine/platform/DailyRewards.h"

#include <ctime>

#include "engine/core/ComponentRegistry.h"

namespace engine {

THORNVALE_COMPONENT(DailyRewards, rewards, keepOpen);

DateTime DailyRewards::NextDue(const DateTime& last) const {
  const std::time_t when = static_cast<std::time_t>(last.UnixSeconds());
  std::tm local{};
  localtime_r(&when, &local);
  // tm counts years from 1900 and months from 0. A claim at 23:50 is due again ten minutes later.
  return DateTime::FromLocal(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday + 1);
}

}  // namespace engine
