#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Widget.h"

namespace engine {

// A text the player types (a kingdom's or a citizen's name).
class InputField : public Widget {
 public:
  std::string text;
  int characterLimit = 0;  // 0: no limit (in characters, not bytes)

  Event<std::string> onValueChanged{"InputField.onValueChanged"};
  // The player finished typing.
  Event<std::string> onEndEdit{"InputField.onEndEdit"};

  // Sets the text (cut at the limit) and tells the listeners.
  void SetText(const std::string& value);
  // What the player's typing does: the text is set, then the edit ends.
  void Type(const std::string& value);

  void DescribeState(std::string& line) const override;
};

}  // namespace engine
