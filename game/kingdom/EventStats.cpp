/*
 * Fills an event from its database row and lets callers walk its eight reward slots by number
 * instead of by field name. CopyFrom must run first; until then the slots read as empty.
 */
#include "game/kingdom/EventStats.h"

#include <array>

#include "engine/core/ComponentRegistry.h"

THORNVALE_COMPONENT(EventStats, id, description, option1, option2, resolution1, resolution2, eventAds);

namespace {

// Pointers to members, so a slot number selects a field of whichever event is asked: slot 3 is
// position 2, reward3.
constexpr std::array<int EventStats::*, 8> kindSlots = {
    &EventStats::reward1, &EventStats::reward2, &EventStats::reward3, &EventStats::reward4,
    &EventStats::reward5, &EventStats::reward6, &EventStats::reward7, &EventStats::reward8};
// Must keep the same order as kindSlots, or a slot would pair one reward's kind with another's
// amount.
constexpr std::array<int EventStats::*, 8> amountSlots = {
    &EventStats::reward1Amount, &EventStats::reward2Amount, &EventStats::reward3Amount,
    &EventStats::reward4Amount, &EventStats::reward5Amount, &EventStats::reward6Amount,
    &EventStats::reward7Amount, &EventStats::reward8Amount};

}  // namespace

int EventStats::RewardKind(int slot) const {
  return slot >= 1 && slot <= 8 ? this->*kindSlots[static_cast<std::size_t>(slot - 1)] : 0;
}

int EventStats::RewardAmount(int slot) const {
  return slot >= 1 && slot <= 8 ? this->*amountSlots[static_cast<std::size_t>(slot - 1)] : 0;
}

// Overwrites every field, so one component can be filled again for another event with nothing left
// over. Amounts keep their sign.
void EventStats::CopyFrom(const SQL::Tablas::KingdomEvents& row) {
  id = row.Id;
  description = row.Description;
  option1 = row.Option1;
  option2 = row.Option2;
  resolution1 = row.Resolution1;
  resolution2 = row.Resolution2;
  reward1 = row.Reward1;
  reward1Amount = row.Reward1Amount;
  reward2 = row.Reward2;
  reward2Amount = row.Reward2Amount;
  reward3 = row.Reward3;
  reward3Amount = row.Reward3Amount;
  reward4 = row.Reward4;
  reward4Amount = row.Reward4Amount;
  reward5 = row.Reward5;
  reward5Amount = row.Reward5Amount;
  reward6 = row.Reward6;
  reward6Amount = row.Reward6Amount;
  reward7 = row.Reward7;
  reward7Amount = row.Reward7Amount;
  reward8 = row.Reward8;
  reward8Amount = row.Reward8Amount;
  eventAds = row.EventAds;
}
