#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Widget.h"

namespace engine {

// A scroll position from 0 to 1 (lists scroll by it). Code may set it quietly (SetValueWithoutNotify)
// or as a drag would, telling the listeners (SetValue).
class Scrollbar : public Widget {
 public:
  float value = 0.0f;
  // (new value)
  Event<float> onValueChanged{"Scrollbar.onValueChanged"};

  // Both clamp to 0..1.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);

  void DescribeState(std::string& line) const override;
};

}  // namespace engine
