#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// The UI tree as text, for tests and for end-to-end runs to compare: one node a line, indented two
// spaces per level, inactive nodes included and marked, each widget's state after the name:
//
//   Canvas canvas
//     Title rich="BIENVENIDO"
//     Languages toggle-group
//       English toggle=on
//     Options [inactive]
//       LoadingBar fill=0.25
//
// With `rects`, each line ends with the node's rectangle in screen pixels (x and y of the
// bottom-left corner, width, height): `rect=440,300,400,120`.
class UiDump {
 public:
  static std::string Write(const GameObject* root, bool rects = false);
  static std::string Write(const std::vector<GameObject*>& roots, bool rects = false);
  // `text` in double quotes, with quotes, backslashes and control characters escaped ("\r\n" stays
  // visible as such, so a line break never splits a dump line).
  static std::string Quote(std::string_view text);
};

}  // namespace engine
