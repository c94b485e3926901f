/*
 * Turns each frame's touches into presses, clicks, slider moves and list scrolling. The work runs
 * from the input system's frame-read event: hovering is handled first, then each touch by its
 * phase. Hits come from walking the shown canvases, so what is drawn on top is what gets pressed.
 * Two maps keyed by finger carry state from a touch's start to its end: the pressed control, and
 * the drag over a scrolling list, which takes the press away once the finger has travelled far
 * enough.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEnterTarget.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

EventSystem* current = nullptr;

bool CatchesPresses(const GameObject& node) {
  for (int i = 0; i < node.componentCount(); ++i) {
    const Component* c = node.GetComponentAt(i);
    if (!c->enabled()) continue;
    if (const auto* image = dynamic_cast<const Image*>(c); image && image->raycastTarget) return true;
    if (const auto* label = dynamic_cast<const TextGraphic*>(c); label && label->raycastTarget) return true;
  }
  return false;
}

// Asked at the press and again at the lift, so a control switched off while the finger is down is
// not clicked.
bool TakesClicks(Component* control) {
  if (!control || !control->isActiveAndEnabled()) return false;
  if (auto* button = dynamic_cast<Button*>(control)) return button->interactable;
  if (auto* toggle = dynamic_cast<Toggle*>(control)) return toggle->interactable;
  if (auto* dropdown = dynamic_cast<Dropdown*>(control)) return dropdown->interactable;
  if (auto* slider = dynamic_cast<Slider*>(control)) return slider->interactable;
  return false;
}

// A node counts as its own ancestor, so a press that hits the list's own node also finds the list.
bool IsAncestor(const GameObject* ancestor, const GameObject* node) {
  for (const GameObject* at = node; at; at = at->transform()->parent() ? at->transform()->parent()->gameObject() : nullptr)
    if (at == ancestor) return true;
  return false;
}

// The scrolling list a press at `point` lands in, `top` being what the press hit: a shown list whose window
// holds the point and that holds `top` (a row) or lies on it (the panel under the list's gaps); else nullptr.
ScrollRect* ListAt(Vector2 point, const GameObject* top) {
  ScrollRect* found = nullptr;
  // The walk visits parents before children and lower nodes before higher ones, so the last match
  // wins: of two nested lists under the point, the inner one is taken.
  CanvasWalk::ForEachShown([&](GameObject& node, const Rect& rect) {
    auto* list = node.GetComponent<ScrollRect>();
    if (list && list->enabled() && rect.Contains(point) && (IsAncestor(&node, top) || IsAncestor(top, &node)))
      found = list;
  });
  return found;
}

// Screen pixels a finger moves before a press becomes a scroll.
constexpr float kScrollSlop = 8.0f;

}  // namespace

EventSystem::EventSystem(InputSystem& input) : input_(input) {
  current = this;
  token_ = input_.frameRead().Subscribe([this] { Route(); });
}

EventSystem::~EventSystem() {
  // Unsubscribes only while this input system is still the current one, so input_ is not touched
  // once it has been replaced.
  if (InputSystem::CurrentOrNull() == &input_) input_.frameRead().Unsubscribe(token_);
  if (current == this) current = nullptr;
}

EventSystem* EventSystem::Current() { return current; }

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screenPoint) {
  std::vector<GameObject*> hits;
  CanvasWalk::ForEachShown([&](GameObject& node, const Rect& rect) {
    if (rect.Contains(screenPoint) && CatchesPresses(node)) hits.push_back(&node);
  });
  // The walk collects hits from back to front; callers rely on the topmost being first.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) {
  Vector2 at = Input::pointerPosition();
  if (fingerId >= 0) {
    const Touch* touch = Input::FindTouch(fingerId);
    if (!touch) return false;
    at = touch->position;
  }
  return !RaycastAll(at).empty();
}

// A disabled control is passed over and the climb goes on. One that is enabled but not
// interactable is still returned, so it stops the press from reaching a control further up.
Component* EventSystem::ControlAt(GameObject* node) {
  for (GameObject* at = node; at;
       at = at->transform()->parent() ? at->transform()->parent()->gameObject() : nullptr) {
    for (int i = 0; i < at->componentCount(); ++i) {
      Component* c = at->GetComponentAt(i);
      if ((dynamic_cast<Button*>(c) || dynamic_cast<Toggle*>(c) || dynamic_cast<Dropdown*>(c) ||
           dynamic_cast<Slider*>(c)) &&
          c->enabled())
        return c;
    }
  }
  return nullptr;
}

void EventSystem::TrackPointer() {
  if (PointerEnterTarget::enabledCount() <= 0) {
    // Forgetting the nodes means that a target enabled later under a resting pointer counts as
    // newly entered.
    hovered_.clear();
    return;
  }
  const auto hits = RaycastAll(Input::pointerPosition());
  // Held as references rather than plain pointers because the calls below may destroy nodes.
  std::vector<Ref<GameObject>> now;
  for (GameObject* at = hits.empty() ? nullptr : hits.front(); at;
       at = at->transform()->parent() ? at->transform()->parent()->gameObject() : nullptr)
    now.emplace_back(at);
  for (const Ref<GameObject>& node : now) {
    // Nodes in both chains are not told again: moving from one child to its sibling tells the
    // sibling, not their shared parent.
    const bool wasUnder = std::any_of(hovered_.begin(), hovered_.end(),
                                      [&](const Ref<GameObject>& old) { return old.get() == node.get(); });
    if (wasUnder) continue;
    // The node is tested on each turn, since a target's OnPointerEnter may destroy it.
    for (int i = 0; node && i < node->componentCount(); ++i)
      if (auto* target = dynamic_cast<PointerEnterTarget*>(node->GetComponentAt(i)); target && target->enabled())
        target->OnPointerEnter();
  }
  hovered_ = std::move(now);
}

void EventSystem::Route() {
  TrackPointer();
  for (const Touch& touch : Input::touches()) {
    if (touch.phase == TouchPhase::Began) {
      const auto hits = RaycastAll(touch.position);
      drags_.erase(touch.fingerId);
      // The drag is recorded beside the press, not instead of it, so a button in a row can still
      // be clicked if the finger stays nearly still.
      if (ScrollRect* list = hits.empty() ? nullptr : ListAt(touch.position, hits.front()))
        drags_[touch.fingerId] = ListDrag{Ref<ScrollRect>(list), touch.position.y, 0.0f, false};
      Component* control = hits.empty() ? nullptr : ControlAt(hits.front());
      if (TakesClicks(control)) {
        pressed_[touch.fingerId] = control;
        if (auto* slider = dynamic_cast<Slider*>(control)) slider->PointerAt(touch.position);
      } else {
        pressed_.erase(touch.fingerId);
      }
    } else if (touch.phase == TouchPhase::Moved) {
      // Over a list, a finger that moves far enough scrolls it (up shows later rows) and clicks nothing.
      if (auto drag = drags_.find(touch.fingerId); drag != drags_.end() && drag->second.list) {
        ListDrag& d = drag->second;
        const float moved = touch.position.y - d.lastY;
        // Adds up the path in both directions, not the distance from the start: moves of 5 up and
        // 4 down make 9, which passes the slop of 8.
        d.travelled += moved < 0.0f ? -moved : moved;
        d.lastY = touch.position.y;
        if (!d.scrolling && d.travelled > kScrollSlop) {
          d.scrolling = true;
          // Dropping the press here is what keeps the later lift from clicking the row, and stops
          // a slider in it from following the finger.
          pressed_.erase(touch.fingerId);
        }
        if (d.scrolling) {
          const float scale = RectTransform::ScaleFactor();
          // Finger movement is in screen pixels and the list scrolls in canvas units: 30 pixels at
          // scale 2 scroll by 15.
          d.list->Scroll(moved / (scale > 0.0f ? scale : 1.0f));
          continue;
        }
      }
      // A slider follows the finger that pressed it, on the bar or off it.
      auto found = pressed_.find(touch.fingerId);
      if (found == pressed_.end()) continue;
      if (auto* slider = dynamic_cast<Slider*>(found->second.get())) slider->PointerAt(touch.position);
    } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      drags_.erase(touch.fingerId);
      auto found = pressed_.find(touch.fingerId);
      if (found == pressed_.end()) continue;
      Component* pressed = found->second.get();
      // Forgotten before anything else is decided, so a canceled touch or a lift elsewhere leaves
      // no press behind.
      pressed_.erase(found);
      if (touch.phase == TouchPhase::Canceled || !pressed) continue;
      if (auto* slider = dynamic_cast<Slider*>(pressed)) {
        slider->PointerAt(touch.position);
        continue;
      }
      const auto hits = RaycastAll(touch.position);
      // The topmost node is looked up afresh, so a panel that has come to cover the control since
      // the press prevents the click.
      if (hits.empty() || ControlAt(hits.front()) != pressed || !TakesClicks(pressed)) continue;
      if (auto* button = dynamic_cast<Button*>(pressed))
        button->Click();
      else if (auto* toggle = dynamic_cast<Toggle*>(pressed))
        toggle->Click();
      else if (auto* dropdown = dynamic_cast<Dropdown*>(pressed))
        dropdown->Click();
    }
  }
}

}  // namespace engine
