#pragma once

#include <functional>

#include "engine/ui/ClickEvent.h"
#include "engine/ui/Widget.h"

namespace engine {

// A control the player clicks. A press and a release over the same button click it (the UI's
// event system decides that); a button that is not interactable, disabled or out of play takes no
// click.
class Button : public Widget {
 public:
  bool interactable = true;
  ClickEvent onClick;

  // Whether a click would reach it now.
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  // The click: runs the press hook, then onClick, when the button takes clicks; false when it did not.
  bool Click();
  // What every button press does first, buttons made later included (the game hides its tooltips);
  // an empty function takes it away.
  static void SetPressHook(std::function<void()> hook);

  void DescribeState(std::string& line) const override;
};

}  // namespace engine
