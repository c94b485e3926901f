#pragma once

#include "engine/core/Component.h"

// A mount's numbers on its object: what it adds to its rider's combat.
class MountStats : public engine::Component {
 public:
  int CombatBonus = 0;
};
