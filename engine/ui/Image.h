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
  // Drawn instead of `sprite` while not empty (a portrait set by code over the layout's picture).
  std::string overrideSprite;
  // 0 (nothing drawn) to 1 (all of it).
  float fillAmount = 1.0f;
  // Multiplies the sprite's own colour (white: the sprite as it is; alpha fades it).
  Color color = Color::white();
  // Whether the image catches presses (and so counts as UI under the pointer).
  bool raycastTarget = true;

  // Clamps to 0..1.
  void SetFillAmount(float amount);
  // The picture drawn: the override when set, else the sprite.
  const std::string& shownSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }

  void DescribeState(std::string& line) const override;
};

}  // namespace engine
