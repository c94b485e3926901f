#pragma once

#include "engine/core/Component.h"

namespace engine {

// A component told when the pointer comes over its node (or a node below it that catches presses).
// The event system looks for the pointer's node only while some target is switched on.
class PointerEnterTarget : public Component {
 public:
  virtual void OnPointerEnter() = 0;

  void OnEnable() override;
  void OnDisable() override;

  // Targets switched on in play.
  static int enabledCount();
};

}  // namespace engine
