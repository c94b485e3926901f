#pragma once

#include <string_view>

namespace engine {
class GameObject;
class TextGraphic;
}  // namespace engine

// The small writes every panel makes, each doing nothing on a node the layout lacks.
class PanelShow {
 public:
  static void Set(engine::GameObject* node, bool shown);
  static void Write(engine::TextGraphic* label, std::string_view text);
  // `value` over `maximum`; a maximum of 0 or less is an empty bar, never a division.
  static float Share(float value, float maximum) { return maximum > 0.0f ? value / maximum : 0.0f; }
  // The node's parent (nullptr for none) and its parent's parent.
  static engine::GameObject* Parent(engine::GameObject* node);
  static engine::GameObject* Grandparent(engine::GameObject* node) { return Parent(Parent(node)); }
};
