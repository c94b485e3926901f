#pragma once

#include <string>
#include <string_view>

namespace engine {

class GameObject;

// Addresses UI nodes the way layouts, tests and scripted input name them: segments joined by "/",
// each the name of a child (the first child of that name) or "#n", the child at position n.
class UiPath {
 public:
  // The node at `path` below `root` (the empty path is `root` itself), inactive nodes included;
  // nullptr when a segment names no child.
  static GameObject* Find(const GameObject* root, std::string_view path);
  // The names from the node's root object down to the node, joined by "/".
  static std::string Of(const GameObject* node);
};

}  // namespace engine
