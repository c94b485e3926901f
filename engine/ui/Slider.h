#pragma once

#include <vector>

#include "engine/core/ComponentCall.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Widget.h"

namespace engine {

// A bar the player drags along: its value runs from minValue at the left edge of its rectangle to
// maxValue at the right. A press sets the value under the finger and the value follows the finger until
// it lifts. A change tells the listeners and runs the operations bound in scene data, each with the new
// value as its argument ({"$ref": ..., "component": ..., "call": "RotatePlacementPrefab"}).
class Slider : public Widget {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  float value = 0.0f;
  bool interactable = true;
  std::vector<ComponentCall> onValueChangedCalls;
  Event<float> onValueChanged{"Slider.onValueChanged"};

  // Clamped into the range; a change tells the listeners.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // The finger at a screen point: the value at its place along the bar.
  void PointerAt(Vector2 screenPoint);

  void DescribeState(std::string& line) const override;

 private:
  void Set(float v, bool notify);
};

}  // namespace engine
