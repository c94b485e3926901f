/*
 * Turns a task kind into the word that registry messages print.
 */
#include "engine/behaviour/TaskDeclaration.h"

namespace engine {

std::string_view TaskKindName(TaskKind kind) {
  return kind == TaskKind::Conditional ? "Conditional" : "Action";
}

}  // namespace engine
