/*
 * Answers lookups from one constant table, where a slot's number is its position plus one.
 */
#include "game/combat/ItemShop.h"

namespace {
constexpr std::array<ItemShop::Slot, ItemShop::SlotCount> kSlots{{
    {19, 50},   {40, 25},   {41, 60},   {18, 45},   {252, 75},  {26, 60},   {34, 55},   {35, 65},
    {54, 75},   {28, 100},  {87, 20},   {75, 40},   {86, 50},   {101, 65},  {94, 80},   {70, 90},
    {69, 100},  {79, 120},  {71, 150},  {80, 180},  {128, 20},  {134, 25},  {116, 25},  {132, 30},
    {122, 45},  {125, 60},  {143, 75},  {123, 100}, {120, 120}, {121, 150}, {151, 20},  {162, 25},
    {157, 30},  {148, 35},  {156, 60},  {153, 40},  {176, 45},  {172, 70},  {160, 100}, {167, 120},
}};
}  // namespace

ItemShop::Slot ItemShop::Of(int slot) {
  // Slot 1 reads entry 0 (item 19 for 50 gold) and slot 40 reads entry 39, while 0 or 41 gets a
  // default Slot.
  if (slot < 1 || slot > SlotCount) return {};
  return kSlots[static_cast<std::size_t>(slot - 1)];
}

const std::array<ItemShop::Slot, ItemShop::SlotCount>& ItemShop::Slots() { return kSlots; }
