#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

// Switches its collider on whenever its object is shown: a pooled object whose collider was switched
// off (a tapped UFO) gets it back when it is handed out again.
class EnableComponent : public engine::Component {
 public:
  engine::Ref<engine::Collider> c;
  void OnEnable() override;
};
