#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Widget.h"

namespace engine {

// What every label has: the text it shows. The plain label and the rich-text label derive from it,
// so code that only writes a text (tooltips, counters) can take either.
class TextGraphic : public Widget {
 public:
  std::string text;

  const std::string& GetText() const { return text; }
  void SetText(std::string_view value) { text = value; }
};

}  // namespace engine
