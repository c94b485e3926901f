#pragma once

#include <cstdint>
#include <deque>
#include <map>

#include "engine/core/Vector2.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"

namespace engine {

class InputState;

// Turns what a desktop gives (mouse buttons, motion, the wheel, touch-screen fingers, keys) into
// the touches the game reads, so every gesture a touch screen has can be made with a mouse:
//  - the left button is finger 0;
//  - a right-button drag is two fingers moving together: finger 0 under the pointer, finger 1
//    RightDragOffset pixels to the right of it (a turn, not a pinch);
//  - each wheel notch is a pinch of fingers 0 and 1 about the pointer, spreading (up) or closing
//    (down) by PinchStep pixels a frame over PinchFramesPerNotch frames; notches that come while a
//    pinch is under way lengthen it;
//  - touch-screen fingers map straight through, numbered from the lowest free finger.
// One gesture at a time: a press while another gesture holds the fingers is ignored, and a press
// during a pinch ends the pinch first. Positions come in window pixels from the top-left corner (as
// windows report them) and leave as screen pixels from the bottom-left.
class MouseTouchMapper {
 public:
  enum class Button { Left, Right, Middle };
  enum class TouchAction { Down, Move, Up };

  static constexpr float RightDragOffset = 120.0f;
  static constexpr float PinchStep = 12.0f;
  static constexpr int PinchFramesPerNotch = 4;
  // The fingers' distance when a pinch starts spreading; a closing pinch starts wider, so that it
  // ends at this distance.
  static constexpr float PinchStartDistance = 200.0f;

  explicit MouseTouchMapper(InputState& state) : state_(state) {}

  void MouseButton(Button button, bool down, float x, float y);
  void MouseMotion(float x, float y);
  // `notches` > 0 is the wheel turned up (away from the player).
  void MouseWheel(float x, float y, int notches);
  void DeviceTouch(std::int64_t deviceFinger, TouchAction action, float x, float y);
  void Key(KeyCode key, bool down);
  // Once a frame, before the state takes its events: moves a pinch under way one step on.
  void Step();
  // Drops any gesture under way (the state is cleared separately).
  void Reset();

 private:
  enum class Mode { Idle, Left, Right, Pinch };

  Vector2 ToScreen(float x, float y) const;
  void Finger(InputEvent::Kind kind, int fingerId, Vector2 position);
  void PinchFingers(InputEvent::Kind kind);
  void EndPinch();

  InputState& state_;
  Mode mode_ = Mode::Idle;
  Vector2 pointer_;
  Vector2 pinchCentre_;
  float pinchDistance_ = 0.0f;
  // The distance change of each frame still to come.
  std::deque<float> pinchSteps_;
  // A pinch that began since the last step has not been seen down yet; it moves from the next.
  bool pinchFresh_ = false;
  std::map<std::int64_t, int> deviceFingers_;
};

}  // namespace engine
