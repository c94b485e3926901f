#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// Where a finger is in its touch: it went down this frame, moved, stayed put, or lifted this frame
// (an ended touch is reported for that one frame, then gone).
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as a frame sees it. Positions are screen pixels from the bottom-left
// corner, y up.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
  // How far it moved since the previous frame.
  Vector2 deltaPosition;
};

const char* TouchPhaseName(TouchPhase phase);

}  // namespace engine
