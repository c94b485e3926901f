#pragma once

#include "engine/ui/TextGraphic.h"

namespace engine {

// A plain UI label: the text is shown as it stands.
class Text : public TextGraphic {
 public:
  void DescribeState(std::string& line) const override;
};

}  // namespace engine
