#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

// Slides its object along x to another element (the castle menu's combat buttons' marker).
class MoveOnUI : public engine::Component {
 public:
  // To `target`'s world x, keeping its own y and z.
  void MoveOnX(engine::Transform* target);
};
