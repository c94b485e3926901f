/*
 * Looks nodes up by name below a layout's root, depth first, and hooks click handlers to their
 * buttons, logging what is absent and going on.
 */
#include "game/interface/panels/PanelNodes.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

engine::GameObject* PanelNodes::Find(engine::GameObject* root, std::string_view name) {
  if (!root) return nullptr;
  if (root->name() == name) return root;
  engine::Transform* t = root->transform();
  for (int i = 0; i < t->childCount(); ++i)
    if (engine::GameObject* found = Find(t->GetChild(i)->gameObject(), name)) return found;
  return nullptr;
}

engine::GameObject* PanelNodes::Node(std::string_view name) const {
  engine::GameObject* node = Find(root_, name);
  if (!node) engine::Log::Error("layout {}: no node '{}'", layout_, name);
  return node;
}

void PanelNodes::OnClick(std::string_view name, std::function<void()> click) const {
  engine::GameObject* node = Node(name);
  // Node has already logged the missing name, so a second message is kept for a node that exists
  // but has no button.
  if (!node) return;
  if (auto* button = node->GetComponent<engine::Button>())
    button->onClick.AddListener(std::move(click));
  else
    engine::Log::Error("layout {}: node '{}' has no button", layout_, name);
}
