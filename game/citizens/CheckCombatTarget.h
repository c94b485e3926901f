#pragma once

#include "engine/behaviour/Conditional.h"
#include "engine/core/Ref.h"

class Character;

// Success while the unit has a target worth fighting; a peaceful citizen goes to work or to a shelter.
class CheckCombatTarget : public engine::Conditional {
 public:
  engine::Ref<Character> behave_citizen;

  engine::TaskStatus OnUpdate() override;
};
