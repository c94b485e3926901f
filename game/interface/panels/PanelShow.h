#pragma once

#include <string>
#include <string_view>

class TextManager;
namespace engine {
class GameObject;
class TextGraphic;
}  // namespace engine

// The small writes every panel makes, each doing nothing on a node the layout lacks.
class PanelShow {
 public:
  static void Set(engine::GameObject* node, bool shown);
  static void Write(engine::TextGraphic* label, std::string_view text);
  // The text of the key in the player's language; an empty key is the empty text, and a key the texts
  // lack is logged and shown as it is.
  static std::string TextOf(TextManager* texts, const std::string& key);
  // `value` over `maximum`; a maximum of 0 or less is an empty bar, never a division.
  static float Share(float value, float maximum) { return maximum > 0.0f ? value / maximum : 0.0f; }
  // The first node of that name under `root` (`root` included); nullptr for none or no root.
  static engine::GameObject* Find(engine::GameObject* root, std::string_view name);
  // The node's parent (nullptr for none) and its parent's parent.
  static engine::GameObject* Parent(engine::GameObject* node);
  static engine::GameObject* Grandparent(engine::GameObject* node) { return Parent(Parent(node)); }
};
