#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/Widget.h"

namespace engine {

// What every label has: the text it shows, its size (reference pixels), colour and alignment. The
// plain label and the rich-text label derive from it, so code that only writes a text (tooltips,
// counters) can take either.
class TextGraphic : public Widget {
 public:
  std::string text;
  float fontSize = 24.0f;
  Color color{0.196f, 0.196f, 0.196f, 1.0f};
  bool bold = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  // Clicks pass through a label unless it asks for them.
  bool raycastTarget = false;

  const std::string& GetText() const { return text; }
  void SetText(std::string_view value) { text = value; }
};

}  // namespace engine
