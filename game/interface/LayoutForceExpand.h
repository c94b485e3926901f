#pragma once

#include "engine/core/Component.h"

// Three pages side by side: at start each direct child's layout element asks a third of the screen's
// width (whole pixels, rounded down).
class LayoutForceExpand : public engine::Component {
 public:
  void Start() override;
};
