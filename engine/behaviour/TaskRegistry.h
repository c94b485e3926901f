#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour/TaskBody.h"
#include "engine/behaviour/TaskDeclaration.h"

namespace engine {

// Every task a tree file may name: the declarations (name, kind, fields) that tree files are read and
// checked against, and the bodies that the runtime makes task objects from. Both fill from static
// initialisers, in any order; Problems() says where a body and its declaration disagree.
class TaskRegistry {
 public:
  // Declares tasks. Declaring a name again with the same kind and fields is harmless; with others, a
  // problem.
  static void Declare(const std::vector<TaskDeclaration>& tasks);
  static void AddBody(TaskBody body);

  static const TaskDeclaration* Find(std::string_view name);
  static const TaskBody* BodyOf(std::string_view name);
  static std::vector<const TaskDeclaration*> Declared();
  // Conflicting declarations, bodies without a declaration, and bodies whose kind or fields differ
  // from their declaration, one line each. Declared tasks without a body are not listed here: their
  // bodies may come later; a tree that needs one says so when it starts.
  static std::vector<std::string> Problems();
};

}  // namespace engine
