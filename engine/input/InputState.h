#pragma once

#include <deque>
#include <set>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// What one frame reads of the player's hands: the touches with their phases, the keys that went
// down this frame, the primary pointer and the screen size. Sources push events between frames;
// BeginFrame (frame step 1) turns them into the frame's state. A finger goes through at most one
// press or release per frame: a press and release that arrive together are seen as a touch that
// begins this frame and ends the next (what a quick click is), and everything behind such a
// second transition waits, in order, for the next frame.
class InputState {
 public:
  void Push(const InputEvent& event) { queue_.push_back(event); }
  void BeginFrame();
  // Forgets every touch, key and queued event (the screen size stays).
  void Clear();

  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // The touch of that finger this frame, or nullptr.
  const Touch* FindTouch(int fingerId) const;

  bool GetKeyDown(KeyCode key) const { return keysDown_.count(key) > 0; }
  bool GetKey(KeyCode key) const { return keysHeld_.count(key) > 0; }

  // The primary pointer is finger 0 (the left mouse button): pressed while its touch lasts; its
  // position is where it is or was last, or where the mouse hovers.
  bool pointerPressed() const;
  Vector2 pointerPosition() const { return pointer_; }

  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  void SetScreenSize(int width, int height);

  bool hasQueuedEvents() const { return !queue_.empty(); }

 private:
  Touch* Find(int fingerId);
  // False when the event must wait for the next frame.
  bool Apply(const InputEvent& event);

  std::deque<InputEvent> queue_;
  std::vector<Touch> touches_;
  // Fingers that went down or up this frame.
  std::set<int> changed_;
  std::set<KeyCode> keysDown_;
  std::set<KeyCode> keysHeld_;
  Vector2 pointer_;
  int width_ = 1280;
  int height_ = 720;
};

}  // namespace engine
