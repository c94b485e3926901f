/*
 * Finds a panel's nodes by name and attaches click handlers to them. The search goes depth first
 * through the children, so of two nodes with the same name the earlier branch wins. A failed
 * lookup is counted and logged, and the panel carries on.
 */
#include "game/interface/panels/PanelBinder.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

PanelBinder::PanelBinder(engine::GameObject* root, std::string_view panel, std::string_view layout)
    : root(root), panel(panel), layout(layout) {}

// `root` must not be null here; the callers in this class test it first.
engine::GameObject* PanelBinder::FindByName(engine::GameObject* root, std::string_view name) {
  if (root->name() == name) return root;
  engine::Transform* t = root->transform();
  for (int i = 0; i < t->childCount(); ++i)
    if (engine::GameObject* found = FindByName(t->GetChild(i)->gameObject(), name)) return found;
  return nullptr;
}

void PanelBinder::Missing(std::string_view name) {
  ++missingCount;
  engine::Log::Error("{}: the node '{}' is not in the layout {}; the panel goes on without it", panel, name,
                     layout);
}

engine::GameObject* PanelBinder::Find(std::string_view name) {
  engine::GameObject* node = root ? FindByName(root, name) : nullptr;
  if (!node) Missing(name);
  return node;
}

void PanelBinder::Click(std::string_view name, std::function<void()> click) {
  engine::GameObject* node = root ? FindByName(root, name) : nullptr;
  engine::Button* button = node ? node->GetComponent<engine::Button>() : nullptr;
  // A missing node and a node without a button end here alike, with the same message and one more
  // on the count.
  if (!button) {
    Missing(name);
    return;
  }
  button->onClick.AddListener(std::move(click));
}
