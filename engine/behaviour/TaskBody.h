#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour/Task.h"
#include "engine/behaviour/TaskDeclaration.h"
#include "engine/behaviour/VariableType.h"

namespace engine {

// One field of a task class that a tree sets by name.
class TaskFieldSetter {
 public:
  TaskFieldSetter(std::string name, VariableType type) : name_(std::move(name)), type_(type) {}
  virtual ~TaskFieldSetter() = default;
  const std::string& name() const { return name_; }
  VariableType type() const { return type_; }
  // Sets the field; false when an object value is not of the field's class (the field is then empty).
  virtual bool Set(Task& task, const BehaviourValue& value) const = 0;

 private:
  std::string name_;
  VariableType type_;
};

// A task's body: how to make one and how to set its fields (THORNVALE_TASK fills it).
struct TaskBody {
  std::string name;
  TaskKind kind = TaskKind::Action;
  std::unique_ptr<Task> (*create)() = nullptr;
  std::vector<std::unique_ptr<TaskFieldSetter>> fields;

  const TaskFieldSetter* FindField(std::string_view field) const {
    for (const auto& f : fields)
      if (f->name() == field) return f.get();
    return nullptr;
  }
};

}  // namespace engine
