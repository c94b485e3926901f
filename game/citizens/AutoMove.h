#pragma once

#include "engine/behaviour/Conditional.h"
#include "engine/core/Ref.h"

class Character;

// Never true: kept so that a tree may name it.
class AutoMove : public engine::Conditional {
 public:
  engine::Ref<Character> behave_citizen;

  engine::TaskStatus OnUpdate() override;
};
