#pragma once

#include "engine/behaviour/Action.h"
#include "engine/core/Ref.h"

class CitizenStats;

// Keeps the citizen at its place for its minutes there, playing a spare-time animation; then on to another
// spot.
class StayInSpareDestination : public engine::Action {
 public:
  engine::Ref<CitizenStats> behave_citizen;

  engine::TaskStatus OnUpdate() override;
};
