/*
 * Sets an image's fill and writes its state for the UI dump, leaving out empty addresses.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiDump.h"

namespace engine {

THORNVALE_COMPONENT(Image, sprite, overrideSprite, fillAmount, color, raycastTarget);

// The field is public: a value written straight to it is not clamped.
void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::DescribeState(std::string& line) const {
  line += fmt::format("fill={}", fillAmount);
  if (!sprite.empty()) line += " sprite=" + UiDump::Quote(sprite);
  if (!overrideSprite.empty()) line += " override=" + UiDump::Quote(overrideSprite);
}

}  // namespace engine
