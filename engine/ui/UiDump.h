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
class UiDump {
 public:
  static std::string Write(const GameObject* root);
  static std::string Write(const std::vector<GameObject*>& roots);
  // `text` in double quotes, with quotes, backslashes and control characters escaped ("\r\n" stays
  // visible as such, so a line break never splits a dump line).
  static std::string Quote(std::string_view text);
};

}  // namespace engine
