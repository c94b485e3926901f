#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

class Renderer;
struct Rect;

// A piece of the retained UI: a component whose state the UI dump can write down. Drawing is left
// to the presentation layer, which reads the same state.
class Widget : public Component {
 public:
  // Appends what the widget shows, as `key=value` words (e.g. `text="Hello"`), to one dump line.
  virtual void DescribeState(std::string& line) const = 0;
  // What a widget of its own draws in its node's rectangle, at the screen's scale; the toolkit's own
  // widgets are drawn by the canvas renderer and draw nothing here.
  virtual void Draw(Renderer& /*renderer*/, const Rect& /*rect*/, float /*scale*/) const {}
};

}  // namespace engine
