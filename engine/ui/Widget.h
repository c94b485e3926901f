#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

// A piece of the retained UI: a component whose state the UI dump can write down. Drawing is left
// to the presentation layer, which reads the same state.
class Widget : public Component {
 public:
  // Appends what the widget shows, as `key=value` words (e.g. `text="Hello"`), to one dump line.
  virtual void DescribeState(std::string& line) const = 0;
};

}  // namespace engine
