#pragma once

#include "engine/behaviour/Conditional.h"
#include "engine/core/Ref.h"

class CitizenStats;

// Success when the citizen is out in its spare time with no spot to walk to yet.
class MoveSpareTime : public engine::Conditional {
 public:
  engine::Ref<CitizenStats> behave_citizen;

  engine::TaskStatus OnUpdate() override;
};
