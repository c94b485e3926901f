#pragma once

#include "engine/behaviour/Action.h"
#include "engine/core/Ref.h"

class CitizenStats;

// Once the spare time is over, a citizen with a workplace goes back to work.
class SpareTimeShift : public engine::Action {
 public:
  engine::Ref<CitizenStats> behave_citizen;

  engine::TaskStatus OnUpdate() override;
};
