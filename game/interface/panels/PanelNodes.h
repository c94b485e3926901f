#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// A panel's nodes by name under its layout's root (depth first, hidden nodes included). A node the
// layout lacks is logged with the layout's name, and its field stays empty: the panel goes on without it.
class PanelNodes {
 public:
  PanelNodes(engine::GameObject* root, std::string layout) : root_(root), layout_(std::move(layout)) {}

  engine::GameObject* Node(std::string_view name) const;
  template <class T>
  void Bind(engine::Ref<T>& field, std::string_view name) const {
    engine::GameObject* node = Node(name);
    if (!node) return;
    if constexpr (std::is_same_v<T, engine::GameObject>)
      field = node;
    else
      field = node->GetComponent<T>();
  }
  // The node's button runs `click` (after the listeners it has).
  void OnClick(std::string_view name, std::function<void()> click) const;

  // The first node of that name under `root`, `root` included; nullptr when there is none.
  static engine::GameObject* Find(engine::GameObject* root, std::string_view name);

 private:
  engine::GameObject* root_;
  std::string layout_;
};
