#pragma once

// The state of one day of the reward calendar's window.
enum class DailyRewardState : int { UNCLAIMED_AVAILABLE = 0, UNCLAIMED_UNAVAILABLE = 1, CLAIMED = 2 };
