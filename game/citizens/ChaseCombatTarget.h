#pragma once

#include "engine/behaviour/Action.h"
#include "engine/core/Ref.h"

class Character;

// Closes in on the target, asking for a new path when the old one no longer ends near it.
class ChaseCombatTarget : public engine::Action {
 public:
  engine::Ref<Character> behave_citizen;

  engine::TaskStatus OnUpdate() override;
};
