#pragma once

#include "engine/core/Component.h"

namespace engine {

// Sizes its node to what its grid holds, after every frame's updates: the width (`horizontalFit`)
// and the height (`verticalFit`) the grid's shown cells take.
class ContentSizeFitter : public Component {
 public:
  bool horizontalFit = false;
  bool verticalFit = true;

  // Sizes the node now (nothing without a grid on it).
  void Fit();
  void LateUpdate() override { Fit(); }
};

}  // namespace engine
