/*
 * Walks the transform tree one child step per segment to turn a path into a node, and climbs the
 * parents to turn a node back into a path.
 */
#include "engine/ui/UiPath.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// What follows "#" must be a number to its end to count as a position: "#2" takes the child at 2,
// while "#2a" or a lone "#" is compared with the names.
Transform* Child(const Transform& parent, std::string_view segment) {
  if (segment.size() > 1 && segment.front() == '#') {
    int index = -1;
    const auto digits = segment.substr(1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (error == std::errc() && end == digits.data() + digits.size()) return parent.GetChild(index);
  }
  for (Transform* child : parent.children())
    if (child->gameObject()->name() == segment) return child;
  return nullptr;
}

}  // namespace

GameObject* UiPath::Find(const GameObject* root, std::string_view path) {
  if (!root) return nullptr;
  Transform* at = root->transform();
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Empty segments are skipped, so "/a//b/" finds the same node as "a/b".
    if (segment.empty()) continue;
    at = Child(*at, segment);
    if (!at) return nullptr;
  }
  return at->gameObject();
}

std::string UiPath::Of(const GameObject* node) {
  if (!node) return {};
  std::string path = node->name();
  for (const Transform* t = node->transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

}  // namespace engine
