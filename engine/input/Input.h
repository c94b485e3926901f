#pragma once

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// What game code reads of the current frame's input (nothing pressed when there is no input
// system). Positions are screen pixels from the bottom-left.
class Input {
 public:
  static int touchCount();
  // The touch at `index` in this frame's list (0 to touchCount() - 1); a default touch otherwise.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  // The touch of that finger this frame, or nullptr.
  static const Touch* FindTouch(int fingerId);
  // The key went down this frame / is held.
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  // The primary pointer (finger 0, the left mouse button).
  static bool pointerPressed();
  static Vector2 pointerPosition();
};

}  // namespace engine
