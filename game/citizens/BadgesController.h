#pragma once

#include <vector>

#include "engine/core/Component.h"

class Character;

// One-time badges of the citizens.
// For now only its place in the game scene and the offers the roster makes it; the badges come with
// their own code.
class BadgesController : public engine::Component {
 public:
  // A citizen is offered the game-support badge; nothing is granted yet. The ids offered, in order.
  void CheckGameSupportBadge(Character& citizen);
  std::vector<int> gameSupportOffers;
};
