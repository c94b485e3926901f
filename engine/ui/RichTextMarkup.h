#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/TextStyle.h"

namespace engine {

// A label's text cut into what the renderer draws: lines of runs, each run one style. Rich text
// understands colour (`<color=#rrggbb>`, `<color=#rrggbbaa>`, `<color=red>`), bold (`<b>`) and size
// (`<size=30>`, in the label's own units) and drops every other tag (`<i>`, `<u>`, ...); an
// unclosed tag lasts to the end, a stray closing tag changes nothing. Line breaks are "\n" or "\r\n".
class RichTextMarkup {
 public:
  struct Run {
    std::string text;
    TextStyle style;
  };
  using Line = std::vector<Run>;

  static std::vector<Line> Parse(std::string_view text, const TextStyle& base, bool rich);
  // The text without any tags (what the player reads).
  static std::string Strip(std::string_view text);
};

}  // namespace engine
