#pragma once

#include "engine/core/Component.h"

// Turns its object every frame by (speed × XAxis, speed × YAxis, speed × ZAxis) degrees about its own
// axes: a turn per frame, so it turns faster at higher frame rates.
class Rotate : public engine::Component {
 public:
  int XAxis = 0;
  int YAxis = 0;
  int ZAxis = 0;
  float speed = 1.0f;
  void Update() override;
};
