#pragma once

#include "engine/behaviour/Action.h"
#include "engine/core/Ref.h"

class Character;

// Strikes when the unit fights and is not in the middle of a blow.
class Fight : public engine::Action {
 public:
  engine::Ref<Character> behave_citizen;

  engine::TaskStatus OnUpdate() override;
};
