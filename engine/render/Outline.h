#pragma once

#include "engine/core/Component.h"

namespace engine {

// The outline drawn around the mesh of its object while it is enabled, `width` pixels wide (the
// selected building, the pulse of a citizen sent into one).
class Outline : public Component {
 public:
  float width = 15.0f;
  // Set when the width changed, for the drawing to take it up; cleared by the drawing.
  bool needsUpdate = false;
};

}  // namespace engine
