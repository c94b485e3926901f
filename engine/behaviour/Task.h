#pragma once

#include "engine/behaviour/TaskStatus.h"

namespace engine {

// A leaf of a behaviour tree. Each tree instance has its own task objects, whose fields the tree sets
// from its variables and literals when it starts (and again when a bound variable changes). OnUpdate
// runs on every tick that reaches the leaf; it must not allocate on the way, since ticks are budgeted.
class Task {
 public:
  virtual ~Task() = default;
  virtual TaskStatus OnUpdate() = 0;
};

}  // namespace engine
