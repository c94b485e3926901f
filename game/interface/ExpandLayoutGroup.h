#pragma once

#include "engine/core/Component.h"

// A strip wider than the screen: at start its rectangle is sized twice the screen's width (pixels) by
// the y of its own maximum anchor.
class ExpandLayoutGroup : public engine::Component {
 public:
  void Start() override;
};
