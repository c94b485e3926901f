#pragma once

#include <optional>
#include <string_view>

#include "game/combat/Mounts.h"

// The stable's fixed rows: which kind each of the twenty `PlayerMounts` rows holds (their order is not the
// kinds' numbering), the seventeen shop slots with the market codes that take their price, and the reach
// a rider gains on each kind.
class MountTable {
 public:
  static constexpr int RowCount = 20;
  static constexpr int ShopSlots = 17;

  // The kind's name ("Horse"); "None" for no mount and for any number outside the kinds.
  static std::string_view Name(Mounts kind);
  // The kind of that name (with or without a copy's "(Clone)"); None for another name.
  static Mounts KindOfName(std::string_view name);
  // The kind held in row `row` (0 to 19); Horse outside.
  static Mounts KindOfRow(int row);
  // The row that holds the kind; row 0 for Horse, None and numbers outside 0..20.
  static int RowOf(Mounts kind);
  // The row sold in shop slot `slot` (0 to 16), none outside.
  static std::optional<int> RowOfShopSlot(int slot);
  // The market code that takes the price of shop slot `slot`: 14 to 30.
  static int PurchaseCode(int slot) { return 14 + slot; }
  // Extra combat reach of a rider: 3 on the large kinds, 1 on the others, 2 for None and any number
  // outside the kinds.
  static float Reach(Mounts kind);
  // A citizen row's mount index: row + 1 (1 to 20); None and numbers outside give 1.
  static int Index(Mounts kind);
  // The start of the kind's count labels on the stable's and the citizen sheet's rows ("Horses" for
  // HorsesAvailable, HorsesAvailable2 and HorsesAvailable3).
  static std::string_view LabelStem(Mounts kind);
  // The kind of a citizen row's mount index (1 to 20); Horse for any other number.
  static Mounts KindOfIndex(int index);
};
