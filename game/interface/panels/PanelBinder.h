#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Binds a panel's node fields to the nodes of their names below the panel's root, as every panel does
// when it wakes: each name is looked up depth first (hidden nodes included); a field scene data already
// set is kept; a node that is not there (or lacks the component the field wants) is logged with the
// panel's and the layout's names and the field stays empty, so the panel's calls skip it.
class PanelBinder {
 public:
  PanelBinder(engine::GameObject* root, std::string_view panel, std::string_view layout);

  template <class T>
  void Node(engine::Ref<T>& field, std::string_view name) {
    if (field) return;
    engine::GameObject* node = root ? FindByName(root, name) : nullptr;
    if constexpr (std::is_same_v<T, engine::GameObject>)
      field = node;
    else if (node)
      field = node->GetComponent<T>();
    if (!field) Missing(name);
  }

  // The node of that name, logged when it is not there.
  engine::GameObject* Find(std::string_view name);
  // The node's button runs `click` (after the listeners it has); a node without one is logged.
  void Click(std::string_view name, std::function<void()> click);

  // The nodes that were not found.
  int missing() const { return missingCount; }

  // The first node of that name under `root`, depth first, `root` included.
  static engine::GameObject* FindByName(engine::GameObject* root, std::string_view name);

 private:
  void Missing(std::string_view name);

  engine::GameObject* root;
  std::string panel;
  std::string layout;
  int missingCount = 0;
};
