#pragma once

#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiPath.h"

namespace engine {

// Ties a component's fields and clicks to the nodes of a placed layout, by path.
class UiBind {
 public:
  // Sets `field` to the node at `path` below `root` (or to that node's T) when the field is still empty
  // and the node is there; a field set by scene data is left as it is.
  template <class T>
  static void Field(Ref<T>& field, const GameObject* root, std::string_view path) {
    if (field || !root) return;
    if (GameObject* node = UiPath::Find(root, path)) {
      if constexpr (std::is_same_v<T, GameObject>)
        field = node;
      else
        field = node->GetComponent<T>();
    }
  }
  // Adds `click` to the node's button; a node without one, or no node, takes nothing.
  static void OnClick(GameObject* node, std::function<void()> click);
};

}  // namespace engine
