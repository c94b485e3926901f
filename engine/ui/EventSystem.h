#pragma once

#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {

class ScrollRect;

class Button;
class Component;
class GameObject;
class InputSystem;

// Routes the player's presses to the UI. Each frame, right after the input state is read: a touch
// that begins over the UI presses the control (a button, a toggle, a dropdown or a slider) nearest at
// or above the topmost node hit; when that finger lifts over the same control, the control is clicked.
// A pressed slider instead takes the finger's place along its bar when pressed, as it moves and when
// it lifts. A control that
// is not interactable, or out of play, takes no press and no click. Only active nodes whose image
// (or label) is a raycast target catch presses; one on top covers what lies below.
// While a pointer-enter target is on, the pointer's topmost node is looked for each frame too: the
// targets on each node newly under it (that node and those above it) are told the pointer entered.
class EventSystem {
 public:
  explicit EventSystem(InputSystem& input);
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  static EventSystem* Current();

  // The nodes under a screen point that catch presses, topmost first.
  static std::vector<GameObject*> RaycastAll(Vector2 screenPoint);
  // Whether that finger's touch this frame is over the UI (-1: the mouse pointer).
  static bool IsPointerOverGameObject(int fingerId = -1);
  // The button or toggle a press at the node reaches: the nearest at or above it, or nullptr.
  static Component* ControlAt(GameObject* node);

 private:
  void Route();
  void TrackPointer();

  InputSystem& input_;
  EventToken token_ = 0;
  // The control each finger pressed.
  std::map<int, Ref<Component>> pressed_;
  // A finger that went down over a scrolling list: the list, where the finger was, and whether it has
  // moved far enough to scroll (a press that scrolls clicks nothing).
  struct ListDrag {
    Ref<ScrollRect> list;
    float lastY = 0.0f;
    float travelled = 0.0f;
    bool scrolling = false;
  };
  std::map<int, ListDrag> drags_;
  // The pointer's topmost node and the nodes above it, from the last frame that looked.
  std::vector<Ref<GameObject>> hovered_;
};

}  // namespace engine
