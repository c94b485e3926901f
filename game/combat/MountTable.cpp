/*
 * Translates between a mount kind and its name, label stem, stable row, one-based index and combat
 * reach, and from a shop slot to a row. Names and labels are arrays indexed by the kind's number,
 * while rows and shop slots have an order of their own, so a new kind needs an entry at the right
 * place in each array it belongs to. Numbers outside a table give a default or an empty result
 * instead of reading past the array.
 */
#include "game/combat/MountTable.h"

#include <array>

namespace {
// In the kinds' numbering.
constexpr std::array<std::string_view, 21> KindNames{
    "Horse",  "BlackHorse", "ArmoredHorse", "Stag",        "Boar",       "Chobobo", "None",
    "Spider", "Griffin",    "Elephant",     "Dragon",      "Squid",      "BoneDragon", "SkeletonHorse",
    "Slime",  "Lizard",     "MountainGoat", "BlackDragon", "Wasp",       "Crab",    "Bull"};
// In the kinds' numbering; the goat's labels are spelled so in the layouts.
constexpr std::array<std::string_view, 21> LabelStems{
    "Horses",  "BlackHorses", "ArmoredHorses",   "Stags",        "Boars",     "Chobobos", "",
    "Spiders", "Griffins",    "Elephants",       "Dragons",      "Squids",    "BoneDragons", "SkeletonHorses",
    "Slimes",  "Lizards",     "MountaingGoats",  "BlackDragons", "Wasps",     "Crabs",    "Bulls"};
// In row order.
constexpr std::array<Mounts, MountTable::RowCount> RowKinds{
    Mounts::Horse,        Mounts::BlackHorse, Mounts::ArmoredHorse, Mounts::Stag,          Mounts::Boar,
    Mounts::Chobobo,      Mounts::Squid,      Mounts::Spider,       Mounts::Elephant,      Mounts::Griffin,
    Mounts::Dragon,       Mounts::BoneDragon, Mounts::MountainGoat, Mounts::Lizard,        Mounts::Slime,
    Mounts::BlackDragon,  Mounts::SkeletonHorse, Mounts::Wasp,      Mounts::Crab,          Mounts::Bull};
// The stag, the boar and the chobobo are not sold: shop slot s sells row ShopRows[s].
constexpr std::array<int, MountTable::ShopSlots> ShopRows{0, 1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

// None is 6, inside the range 0 to 20, so it needs a test of its own.
bool IsKind(Mounts kind) {
  const int n = static_cast<int>(kind);
  return n >= 0 && n <= 20 && kind != Mounts::None;
}
}  // namespace

std::string_view MountTable::Name(Mounts kind) {
  const int n = static_cast<int>(kind);
  return n >= 0 && n <= 20 ? KindNames[static_cast<std::size_t>(n)] : "None";
}

Mounts MountTable::KindOfName(std::string_view name) {
  // The cut drops the suffix and whatever follows it: "Stag(Clone)" is looked up as "Stag".
  if (const auto copy = name.find("(Clone)"); copy != std::string_view::npos) name = name.substr(0, copy);
  for (std::size_t kind = 0; kind < KindNames.size(); ++kind)
    if (KindNames[kind] == name) return static_cast<Mounts>(kind);
  return Mounts::None;
}

Mounts MountTable::KindOfRow(int row) {
  return row >= 0 && row < RowCount ? RowKinds[static_cast<std::size_t>(row)] : Mounts::Horse;
}

int MountTable::RowOf(Mounts kind) {
  if (!IsKind(kind)) return 0;
  // Row and number differ for many kinds, hence the search: Squid is number 11 but sits in row 6.
  for (int row = 0; row < RowCount; ++row)
    if (RowKinds[static_cast<std::size_t>(row)] == kind) return row;
  return 0;
}

std::optional<int> MountTable::RowOfShopSlot(int slot) {
  if (slot < 0 || slot >= ShopSlots) return std::nullopt;
  // Slot 3 gives row 6, the squid, because rows 3 to 5 are not sold.
  return ShopRows[static_cast<std::size_t>(slot)];
}

float MountTable::Reach(Mounts kind) {
  switch (kind) {
    case Mounts::Griffin: case Mounts::Elephant: case Mounts::Dragon: case Mounts::BoneDragon:
    case Mounts::BlackDragon: case Mounts::Wasp:
      return 3.0f;
    default:
      // None and foreign numbers land here together with the smaller kinds, and IsKind tells them
      // apart.
      return IsKind(kind) ? 1.0f : 2.0f;
  }
}

int MountTable::Index(Mounts kind) { return RowOf(kind) + 1; }

// Undoes Index for real kinds: Squid gives 7, and 7 gives row 6 again. None comes back as Horse.
Mounts MountTable::KindOfIndex(int index) { return KindOfRow(index - 1); }

std::string_view MountTable::LabelStem(Mounts kind) {
  const int n = static_cast<int>(kind);
  return n >= 0 && n <= 20 ? LabelStems[static_cast<std::size_t>(n)] : "";
}
