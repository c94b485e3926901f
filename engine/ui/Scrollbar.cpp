/*
 * Keeps one number within 0..1. SetValue stores through the quiet setter, then tells the listeners
 * the clamped value, even when it has not changed.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/core/ComponentRegistry.h"

namespace engine {

THORNVALE_COMPONENT(Scrollbar, value);

void Scrollbar::SetValue(float v) {
  SetValueWithoutNotify(v);
  onValueChanged.Invoke(value);
}

void Scrollbar::SetValueWithoutNotify(float v) { value = std::clamp(v, 0.0f, 1.0f); }

void Scrollbar::DescribeState(std::string& line) const { line += fmt::format("scroll={:g}", value); }

}  // namespace engine
