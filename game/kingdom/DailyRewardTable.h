#pragma once

#include <optional>
#include <string_view>

#include "game/kingdom/KingdomField.h"

// What the reward calendar pays, by claimed day (1 to 28), and what the timed rewards pay by entry (0 to
// 27): the same table by position, except entry 0 (item 81) and entry 18 (500 stone).
class DailyRewardTable {
 public:
  struct Grant {
    enum class Kind { Resource, Item, Mount };
    Kind kind = Kind::Resource;
    KingdomField field = KingdomField::Gold;
    int amount = 0;
    // The item's catalogue id.
    int item = 0;
    // The mount kind's name.
    std::string_view mount;
  };

  static std::optional<Grant> Daily(int day);
  static std::optional<Grant> Timed(int index);
};
