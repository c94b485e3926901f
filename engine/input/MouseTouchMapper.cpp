/*
 * Translates mouse, wheel, touch-screen and key calls into events queued on the input state. The
 * left button plays finger 0, the right button fingers 0 and 1 side by side, and the wheel a
 * two-finger pinch that Step plays out one move per frame. `mode_` tells which of these gestures
 * holds the mouse's fingers, while `deviceFingers_` maps real fingers to the numbers given to
 * them.
 */
#include "engine/input/MouseTouchMapper.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "engine/input/InputEvent.h"
#include "engine/input/InputState.h"

namespace engine {

namespace {
using Kind = InputEvent::Kind;
// Floor for the distance between the pinching fingers, so that closing them can't make them meet
// or cross.
constexpr float kPinchMinimum = 2.0f * MouseTouchMapper::PinchStep;
}  // namespace

Vector2 MouseTouchMapper::ToScreen(float x, float y) const {
  // Flips y: at a screen height of 720, y = 700 becomes 20.
  return {x, static_cast<float>(state_.screenHeight()) - y};
}

void MouseTouchMapper::Finger(InputEvent::Kind kind, int fingerId, Vector2 position) {
  state_.Push(InputEvent::Finger(kind, fingerId, position));
}

void MouseTouchMapper::PinchFingers(InputEvent::Kind kind) {
  // A distance of 100 around x = 400 puts the fingers at 350 and 450.
  const Vector2 half{pinchDistance_ / 2.0f, 0.0f};
  Finger(kind, 0, pinchCentre_ - half);
  Finger(kind, 1, pinchCentre_ + half);
}

void MouseTouchMapper::EndPinch() {
  PinchFingers(Kind::FingerUp);
  pinchSteps_.clear();
  pinchFresh_ = false;
  mode_ = Mode::Idle;
}

void MouseTouchMapper::MouseButton(Button button, bool down, float x, float y) {
  const Vector2 at = ToScreen(x, y);
  pointer_ = at;
  if (button == Button::Middle) return;
  if (down) {
    // Real fingers may already use the numbers a mouse gesture needs, so the press is ignored.
    if (!deviceFingers_.empty()) return;
    // The pinch lifts its fingers first, so the queue holds finger 0's release ahead of its new
    // press.
    if (mode_ == Mode::Pinch) EndPinch();
    // A second button pressed during a drag is ignored; its release is too, since `mode_` names
    // the first button.
    if (mode_ != Mode::Idle) return;
    Finger(Kind::FingerDown, 0, at);
    if (button == Button::Right) {
      Finger(Kind::FingerDown, 1, at + Vector2{RightDragOffset, 0.0f});
      mode_ = Mode::Right;
    } else {
      mode_ = Mode::Left;
    }
    return;
  }
  if (button == Button::Left && mode_ == Mode::Left) {
    Finger(Kind::FingerUp, 0, at);
    mode_ = Mode::Idle;
  } else if (button == Button::Right && mode_ == Mode::Right) {
    Finger(Kind::FingerUp, 0, at);
    Finger(Kind::FingerUp, 1, at + Vector2{RightDragOffset, 0.0f});
    mode_ = Mode::Idle;
  }
}

void MouseTouchMapper::MouseMotion(float x, float y) {
  const Vector2 at = ToScreen(x, y);
  pointer_ = at;
  switch (mode_) {
    case Mode::Left:
      Finger(Kind::FingerMove, 0, at);
      break;
    case Mode::Right:
      Finger(Kind::FingerMove, 0, at);
      Finger(Kind::FingerMove, 1, at + Vector2{RightDragOffset, 0.0f});
      break;
    case Mode::Idle:
      state_.Push(InputEvent::Finger(Kind::PointerMove, 0, at));
      break;
    case Mode::Pinch:
      break;
  }
}

void MouseTouchMapper::MouseWheel(float x, float y, int notches) {
  if (notches == 0 || !deviceFingers_.empty()) return;
  if (mode_ == Mode::Left || mode_ == Mode::Right) return;
  const float step = notches > 0 ? PinchStep : -PinchStep;
  const int frames = std::abs(notches) * PinchFramesPerNotch;
  if (mode_ == Mode::Idle) {
    pinchCentre_ = ToScreen(x, y);
    pointer_ = pinchCentre_;
    // Closing fingers start farther apart by their whole travel, so they end at
    // PinchStartDistance: 4 frames begin 4 steps wider.
    pinchDistance_ = notches > 0 ? PinchStartDistance : PinchStartDistance + frames * PinchStep;
    PinchFingers(Kind::FingerDown);
    pinchFresh_ = true;
    mode_ = Mode::Pinch;
  }
  // Notches that arrive during a pinch lengthen it and keep its centre; opposite ones queue steps
  // back.
  for (int i = 0; i < frames; ++i) pinchSteps_.push_back(step);
}

void MouseTouchMapper::Step() {
  if (mode_ != Mode::Pinch) return;
  // The presses are already queued for this frame, so the first move waits until the next.
  if (pinchFresh_) {
    pinchFresh_ = false;
    return;
  }
  // The fingers lift one frame after the last move, where that move left them.
  if (pinchSteps_.empty()) {
    EndPinch();
    return;
  }
  pinchDistance_ = std::max(kPinchMinimum, pinchDistance_ + pinchSteps_.front());
  pinchSteps_.pop_front();
  PinchFingers(Kind::FingerMove);
}

void MouseTouchMapper::DeviceTouch(std::int64_t deviceFinger, TouchAction action, float x, float y) {
  const Vector2 at = ToScreen(x, y);
  auto found = deviceFingers_.find(deviceFinger);
  switch (action) {
    case TouchAction::Down: {
      if (found != deviceFingers_.end()) return;
      // The new finger gets the lowest free number: with 0 and 2 taken it becomes 1. Numbers held
      // by a mouse gesture count as taken.
      std::set<int> used;
      for (const auto& [device, finger] : deviceFingers_) used.insert(finger);
      if (mode_ == Mode::Left) used.insert(0);
      if (mode_ == Mode::Right || mode_ == Mode::Pinch) used.insert({0, 1});
      int finger = 0;
      while (used.count(finger)) ++finger;
      deviceFingers_[deviceFinger] = finger;
      Finger(Kind::FingerDown, finger, at);
      break;
    }
    case TouchAction::Move:
      if (found != deviceFingers_.end()) Finger(Kind::FingerMove, found->second, at);
      break;
    case TouchAction::Up:
      // A finger this mapper doesn't know, such as one forgotten by Reset, has nothing to lift.
      if (found == deviceFingers_.end()) return;
      Finger(Kind::FingerUp, found->second, at);
      deviceFingers_.erase(found);
      break;
  }
}

void MouseTouchMapper::Key(KeyCode key, bool down) {
  state_.Push(InputEvent::Key(down ? Kind::KeyDown : Kind::KeyUp, key));
}

// Forgets the gestures without queueing any releases, so fingers still down in the input state
// aren't lifted by this call.
void MouseTouchMapper::Reset() {
  mode_ = Mode::Idle;
  pinchSteps_.clear();
  pinchFresh_ = false;
  deviceFingers_.clear();
}

}  // namespace engine
