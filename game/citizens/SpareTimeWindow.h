#pragma once

#include "engine/behaviour/Conditional.h"
#include "engine/core/Ref.h"

class CitizenStats;

// Success while the citizen's spare time lasts.
class SpareTimeWindow : public engine::Conditional {
 public:
  engine::Ref<CitizenStats> behave_citizen;

  engine::TaskStatus OnUpdate() override;
};
