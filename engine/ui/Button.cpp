/*
 * Turns a click into the shared press hook followed by the button's own event.
 */
#include "engine/ui/Button.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

THORNVALE_COMPONENT(Button, interactable, onClick);

namespace {
std::function<void()>& PressHook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

void Button::SetPressHook(std::function<void()> hook) { PressHook() = std::move(hook); }

bool Button::Click() {
  if (!IsInteractable()) return false;
  // Runs a copy, so a hook may replace or clear itself through SetPressHook while running.
  if (const std::function<void()> hook = PressHook()) hook();
  onClick.Invoke();
  return true;
}

void Button::DescribeState(std::string& line) const {
  line += interactable ? "button" : "button=not-interactable";
}

}  // namespace engine
