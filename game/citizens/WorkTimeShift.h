#pragma once

#include "engine/behaviour/Action.h"
#include "engine/core/Ref.h"

class CitizenStats;

// Ends the shift once its minutes have passed: the citizen comes out, and its spare time begins.
class WorkTimeShift : public engine::Action {
 public:
  engine::Ref<CitizenStats> behave_citizen;

  engine::TaskStatus OnUpdate() override;
};
