#include "engine/ui/Button.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

THORNVALE_COMPONENT(Button, interactable, onClick);

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

void Button::DescribeState(std::string& line) const {
  line += interactable ? "button" : "button=not-interactable";
}

}  // namespace engine
