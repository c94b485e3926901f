/*
 * Walks a UI tree depth first and writes each node before its children, in child order. Widgets
 * append their own state to the shared string, in component order, and Quote keeps their texts on
 * one line.
 */
#include "engine/ui/UiDump.h"

#include <cmath>

#include <fmt/core.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {

void WriteNode(const GameObject& node, int depth, bool rects, std::string& out) {
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  out += node.name();
  // This is the node's own switch: a child under an inactive parent is not marked unless it is
  // switched off itself.
  if (!node.activeSelf()) out += " [inactive]";
  for (int i = 0; i < node.componentCount(); ++i) {
    // Components that are not widgets leave no trace in the line.
    const auto* widget = dynamic_cast<const Widget*>(node.GetComponentAt(i));
    if (!widget) continue;
    out += ' ';
    if (!widget->enabled()) out += "(disabled) ";
    widget->DescribeState(out);
  }
  if (rects) {
    const Rect r = RectTransform::ScreenRect(&node);
    // Rounded to tenths so that small float differences do not change the dump: 439.98 is written
    // as 440 and 12.34 as 12.3.
    out += fmt::format(" rect={:g},{:g},{:g},{:g}", std::round(r.x * 10) / 10, std::round(r.y * 10) / 10,
                       std::round(r.width * 10) / 10, std::round(r.height * 10) / 10);
  }
  out += '\n';
  for (const Transform* child : node.transform()->children())
    WriteNode(*child->gameObject(), depth + 1, rects, out);
}

}  // namespace

std::string UiDump::Write(const GameObject* root, bool rects) {
  std::string out;
  if (root) WriteNode(*root, 0, rects, out);
  return out;
}

std::string UiDump::Write(const std::vector<GameObject*>& roots, bool rects) {
  std::string out;
  for (const GameObject* root : roots)
    if (root) WriteNode(*root, 0, rects, out);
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
        // Doubled so that a typed backslash and n can be told from a real line break, which is
        // written with a single backslash.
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
        // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up would be negative
        // and be escaped as control characters. As it is, accented letters pass unchanged, while
        // byte 0x1b is written as \x1b.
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
