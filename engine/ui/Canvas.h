#pragma once

#include <string_view>

#include "engine/ui/Widget.h"

namespace engine {

class GameObject;

// The root of a UI layout.
class Canvas : public Widget {
 public:
  // The node at a path below the canvas ("Options/Languages/English", "#0/#2" by child order),
  // inactive ones included; nullptr when there is none.
  GameObject* FindNode(std::string_view path) const;

  void DescribeState(std::string& line) const override;
};

}  // namespace engine
