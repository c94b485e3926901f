#pragma once

#include "engine/behaviour/Conditional.h"
#include "engine/core/Ref.h"

class CitizenStats;

// Success while the citizen works inside its workplace and is not fighting.
class CheckCitizenWorking : public engine::Conditional {
 public:
  engine::Ref<CitizenStats> behave_citizen;

  engine::TaskStatus OnUpdate() override;
};
