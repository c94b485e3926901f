/*
 * Turns a finger position or a value from code into a clamped value and passes changes on.
 * PointerAt and both setters end in Set, which stores the value first, so the event's listeners
 * and then the bound calls already find it in place.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <sstream>

#include "engine/core/CallbackGuard.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

THORNVALE_COMPONENT(Slider, minValue, maxValue, value, interactable, onValueChangedCalls);

void Slider::Set(float v, bool notify) {
  // The range may run backwards (minValue above maxValue), while clamp needs its bounds in order.
  const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
  v = std::clamp(v, low, high);
  // An equal value stops here, so a listener that sets the same value again does not start another
  // round.
  if (v == value) return;
  value = v;
  if (!notify) return;
  onValueChanged.Invoke(value);
  // A copy: a call may change the list.
  const std::vector<ComponentCall> bound = onValueChangedCalls;
  for (ComponentCall call : bound) {
    call.argument = value;
    CallbackGuard::RunDescribed([&] { return "Slider.onValueChanged " + call.call; }, [&] { call.Invoke(); });
  }
}

void Slider::PointerAt(Vector2 screenPoint) {
  if (!interactable || !isActiveAndEnabled()) return;
  const Rect bar = RectTransform::ScreenRect(gameObject());
  const float along = bar.width > 0.0f ? std::clamp((screenPoint.x - bar.x) / bar.width, 0.0f, 1.0f) : 0.0f;
  // A reversed range works too: from 10 to 0, a finger a quarter along gives 10 + (-10) * 0.25 =
  // 7.5.
  SetValue(minValue + (maxValue - minValue) * along);
}

void Slider::DescribeState(std::string& line) const {
  std::ostringstream text;
  text << "slider=" << value;
  line += text.str();
}

}  // namespace engine
