#pragma once

#include "engine/core/Component.h"

namespace engine {

// The size a node asks of the layout it sits in, in reference pixels (-1: no wish).
class LayoutElement : public Component {
 public:
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
};

}  // namespace engine
