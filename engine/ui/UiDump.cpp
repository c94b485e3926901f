#include "engine/ui/UiDump.h"

#include <fmt/core.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {

void WriteNode(const GameObject& node, int depth, std::string& out) {
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  out += node.name();
  if (!node.activeSelf()) out += " [inactive]";
  for (int i = 0; i < node.componentCount(); ++i) {
    const auto* widget = dynamic_cast<const Widget*>(node.GetComponentAt(i));
    if (!widget) continue;
    out += ' ';
    if (!widget->enabled()) out += "(disabled) ";
    widget->DescribeState(out);
  }
  out += '\n';
  for (const Transform* child : node.transform()->children()) WriteNode(*child->gameObject(), depth + 1, out);
}

}  // namespace

std::string UiDump::Write(const GameObject* root) {
  std::string out;
  if (root) WriteNode(*root, 0, out);
  return out;
}

std::string UiDump::Write(const std::vector<GameObject*>& roots) {
  std::string out;
  for (const GameObject* root : roots)
    if (root) WriteNode(*root, 0, out);
  return out;
}

std::string UiDump::Quote(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20)
          out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
        else
          out += c;
    }
  }
  out += '"';
  return out;
}

}  // namespace engine
