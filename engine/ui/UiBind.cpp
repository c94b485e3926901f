/*
 * Looks the button up once, at the call, so a button added to the node later does not get the
 * click.
 */
#include "engine/ui/UiBind.h"

#include <utility>

#include "engine/ui/Button.h"

namespace engine {

void UiBind::OnClick(GameObject* node, std::function<void()> click) {
  if (auto* button = node ? node->GetComponent<Button>() : nullptr) button->onClick.AddListener(std::move(click));
}

}  // namespace engine
