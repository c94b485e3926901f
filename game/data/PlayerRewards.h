#pragma once

#include "engine/data/DatabaseConnection.h"

// The bonus citizen a player earns once by rating the game (a soldier, who brings an armoured horse) or by
// sharing it (a ranger), given to a slot that holds a started game. Slots still at a new game get theirs
// from the new-game reset when they start.
class PlayerRewards {
 public:
  // Gives the bonus of `reward` (1 rating, 2 sharing) to the slot open on `slot`: the citizen with the
  // next free Id and an empty lifetime record, one more citizen in the kingdom, and for rating one more
  // armoured horse in the stable. Everything lands together or not at all. False, with nothing written,
  // when the slot's kingdom is still a new game. A slot without a kingdom throws.
  static bool GrantToSlot(engine::DatabaseConnection& slot, int reward);
};
