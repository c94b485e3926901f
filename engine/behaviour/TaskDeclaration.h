#pragma once

#include <string>
#include <vector>

#include "engine/behaviour/VariableType.h"

namespace engine {

// A leaf's kind: a condition answers a question, an action does something. Both give a TaskStatus.
enum class TaskKind { Conditional, Action };

struct TaskFieldDeclaration {
  std::string name;
  VariableType type;
};

// What a tree file may say about a task: its name, its kind and its fields. The game declares its
// tasks in one list that the content compiler checks the tree files against and the runtime builds
// the trees from; the task's body (the class with OnUpdate) registers separately, under the same name
// and with the same fields.
struct TaskDeclaration {
  std::string name;
  TaskKind kind = TaskKind::Action;
  std::vector<TaskFieldDeclaration> fields;

  const TaskFieldDeclaration* FindField(std::string_view field) const {
    for (const auto& f : fields)
      if (f.name == field) return &f;
    return nullptr;
  }
};

std::string_view TaskKindName(TaskKind kind);

}  // namespace engine
