#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/KeyCode.h"

namespace engine {

// One thing a source reports between frames. Positions are screen pixels from the bottom-left.
struct InputEvent {
  enum class Kind {
    FingerDown,
    FingerMove,
    FingerUp,
    // The pointer moved with nothing pressed (hover).
    PointerMove,
    KeyDown,
    KeyUp,
  };

  Kind kind = Kind::FingerDown;
  int fingerId = 0;
  Vector2 position;
  KeyCode key = KeyCode::None;

  static InputEvent Finger(Kind kind, int fingerId, Vector2 position) {
    return {kind, fingerId, position, KeyCode::None};
  }
  static InputEvent Key(Kind kind, KeyCode key) { return {kind, 0, {}, key}; }
};

}  // namespace engine
