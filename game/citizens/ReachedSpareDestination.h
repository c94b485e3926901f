#pragma once

#include "engine/behaviour/Conditional.h"
#include "engine/core/Ref.h"

class CitizenStats;

// Success while a spare-time animation plays, or when the citizen is near its spot, where it picks its own
// place: one no other citizen stands on.
class ReachedSpareDestination : public engine::Conditional {
 public:
  engine::Ref<CitizenStats> behave_citizen;

  engine::TaskStatus OnUpdate() override;
  // How often a spot is moved on from an occupied place before the last one is taken.
  static constexpr int MaxMoves = 16;

 private:
  static void PickSpot(CitizenStats& c);
};
