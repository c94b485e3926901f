/*
 * Turns queued events into the touches, keys and pointer one frame sees. BeginFrame ages the
 * touches of the last frame, then applies events in arrival order until Apply refuses one; that
 * event and those behind it stay queued. `changed_` holds the fingers pressed or released this
 * frame and is how a second press or release gets refused.
 */
#include "engine/input/InputState.h"

#include <algorithm>

namespace engine {

void InputState::BeginFrame() {
  // An ended touch stays listed for one frame so that its release can be seen. It has to go before
  // new events are applied, or the finger's next press would look like a repeat.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  changed_.clear();
  keysDown_.clear();
  while (!queue_.empty()) {
    // Down, up, down of one finger queued together take three frames: Began, Ended, then Began
    // again.
    if (!Apply(queue_.front())) break;
    queue_.pop_front();
  }
}

void InputState::Clear() {
  queue_.clear();
  touches_.clear();
  changed_.clear();
  keysDown_.clear();
  keysHeld_.clear();
  pointer_ = {};
}

void InputState::SetScreenSize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

Touch* InputState::Find(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

const Touch* InputState::FindTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

bool InputState::pointerPressed() const {
  const Touch* primary = FindTouch(0);
  return primary && primary->phase != TouchPhase::Ended && primary->phase != TouchPhase::Canceled;
}

bool InputState::Apply(const InputEvent& event) {
  using Kind = InputEvent::Kind;
  switch (event.kind) {
    case Kind::KeyDown:
      // A repeat while the key is held is no new press. A key pressed and released within one
      // frame still counts as down for that frame, though not as held.
      if (!keysHeld_.count(event.key)) keysDown_.insert(event.key);
      keysHeld_.insert(event.key);
      return true;
    case Kind::KeyUp:
      keysHeld_.erase(event.key);
      return true;
    case Kind::PointerMove:
      pointer_ = event.position;
      return true;
    case Kind::FingerDown: {
      if (changed_.count(event.fingerId)) return false;
      if (Find(event.fingerId)) return true;  // already down: a repeated press changes nothing
      touches_.push_back({event.fingerId, TouchPhase::Began, event.position, {}});
      changed_.insert(event.fingerId);
      if (event.fingerId == 0) pointer_ = event.position;
      return true;
    }
    case Kind::FingerMove: {
      Touch* t = Find(event.fingerId);
      if (!t) return true;
      // The touch ended this frame, so the move waits; next frame it finds no touch and is
      // dropped.
      if (t->phase == TouchPhase::Ended) return false;
      if (event.position != t->position) {
        // Moves within a frame add up: x going from 10 to 14 and then to 20 gives a delta of 10.
        t->deltaPosition = t->deltaPosition + (event.position - t->position);
        t->position = event.position;
        // A touch that began this frame stays Began, or its press would go unseen.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      }
      if (event.fingerId == 0) pointer_ = event.position;
      return true;
    }
    case Kind::FingerUp: {
      if (changed_.count(event.fingerId)) return false;
      Touch* t = Find(event.fingerId);
      if (!t) return true;
      t->deltaPosition = t->deltaPosition + (event.position - t->position);
      t->position = event.position;
      t->phase = TouchPhase::Ended;
      changed_.insert(event.fingerId);
      if (event.fingerId == 0) pointer_ = event.position;
      return true;
    }
  }
  return true;
}

}  // namespace engine
