#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

// A UFO's wandering: shown, it makes up to `maxCounter` moves of 1 to 2 s each to a point up to 100 m
// from where it is, at height 0, pushed away from any building it touches; then it hovers. Tapped, it
// flies off and goes back to its pool 2 s later.
class MoveRandomDirection : public engine::Component {
 public:
  // The next move's target (a local position).
  engine::Vector3 randomdirection;
  int auxCounter = 0;
  int maxCounter = 100;
  float moveTime = 0.0f;

  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerStay(engine::Collider* other) override;

  // The tap: the wandering ends and the UFO flies off towards ten times its target.
  void MoveOutOfScreen();
  // Draws the next target.
  void ChangeDirection();

 private:
  engine::Routine Wander();
  engine::Routine Leave();
};
