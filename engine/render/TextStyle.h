#pragma once

#include "engine/core/Color.h"

namespace engine {

// How one run of text is drawn: its height in pixels, the bold face or the regular one, its colour.
struct TextStyle {
  float size = 24.0f;
  bool bold = false;
  Color color = Color::black();
};

}  // namespace engine
