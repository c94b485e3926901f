#pragma once

#include <array>

// The shop's forty item slots: the catalogue item each sells and its price in gold. The game's shop and
// the content build (which checks that every item sold is in the catalogue) read the same table.
class ItemShop {
 public:
  struct Slot {
    int item = 0;
    int price = 0;
  };
  static constexpr int SlotCount = 40;
  // The slot numbered 1 to 40; an empty slot (item 0) for any other number.
  static Slot Of(int slot);
  static const std::array<Slot, SlotCount>& Slots();
};
