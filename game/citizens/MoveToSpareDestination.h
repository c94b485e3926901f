#pragma once

#include "engine/behaviour/Action.h"
#include "engine/core/Ref.h"

class CitizenStats;

// Sends the citizen to a spare-time spot the roster chooses (the one it has, if any).
class MoveToSpareDestination : public engine::Action {
 public:
  engine::Ref<CitizenStats> behave_citizen;

  engine::TaskStatus OnUpdate() override;
};
