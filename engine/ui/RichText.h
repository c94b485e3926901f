#pragma once

#include "engine/ui/TextGraphic.h"

namespace engine {

// A rich-text label: the text may carry markup such as <color=#b87333>...</color>, which the
// presentation layer draws; the text itself is kept exactly as written.
class RichText : public TextGraphic {
 public:
  void DescribeState(std::string& line) const override;
};

}  // namespace engine
