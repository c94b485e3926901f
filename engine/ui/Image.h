#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/ui/Widget.h"

namespace engine {

// A picture on the UI; `fillAmount` shows only part of it (loading bars, timers).
class Image : public Widget {
 public:
  // The address of the picture, or empty.
  std::string sprite;
  // 0 (nothing drawn) to 1 (all of it).
  float fillAmount = 1.0f;
  // Multiplies the sprite's own colour (white: the sprite as it is; alpha fades it).
  Color color = Color::white();
  // Whether the image catches presses (and so counts as UI under the pointer).
  bool raycastTarget = true;

  // Clamps to 0..1.
  void SetFillAmount(float amount);

  void DescribeState(std::string& line) const override;
};

}  // namespace engine
