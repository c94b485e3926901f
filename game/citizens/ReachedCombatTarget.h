#pragma once

#include "engine/behaviour/Conditional.h"
#include "engine/core/Ref.h"

class Character;

// Success when the target is within the unit's reach.
class ReachedCombatTarget : public engine::Conditional {
 public:
  engine::Ref<Character> behave_citizen;

  engine::TaskStatus OnUpdate() override;
};
