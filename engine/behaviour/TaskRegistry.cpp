/*
 * Keeps two tables keyed by task name, declarations and bodies, which fill independently and are
 * compared on request. Declare() and AddBody() keep the first entry under a name and record a
 * clash as a line of text, so registration itself doesn't fail. Find() and BodyOf() return
 * pointers into the tables, or null for an unknown name. Problems() joins the recorded clashes
 * with a fresh comparison, so its answer is complete once registration has finished.
 */
#include "engine/behaviour/TaskRegistry.h"

#include <map>
#include <memory>

namespace engine {

namespace {

struct Tables {
  // std::map keeps element addresses stable: trees hold pointers to declarations.
  std::map<std::string, TaskDeclaration, std::less<>> declarations;
  std::map<std::string, TaskBody, std::less<>> bodies;
  std::vector<std::string> conflicts;
};

// Built on the first call, so a static initialiser in another source file can register before this
// file's own statics are ready.
Tables& tables() {
  static Tables instance;
  return instance;
}

// Field order counts: {a, b} and {b, a} differ here, although Problems() matches fields by name.
bool SameDeclaration(const TaskDeclaration& a, const TaskDeclaration& b) {
  if (a.kind != b.kind || a.fields.size() != b.fields.size()) return false;
  for (std::size_t i = 0; i < a.fields.size(); ++i)
    if (a.fields[i].name != b.fields[i].name || a.fields[i].type != b.fields[i].type) return false;
  return true;
}

}  // namespace

void TaskRegistry::Declare(const std::vector<TaskDeclaration>& tasks) {
  auto& t = tables();
  for (const auto& task : tasks) {
    const auto [at, added] = t.declarations.emplace(task.name, task);
    if (!added && !SameDeclaration(at->second, task))
      t.conflicts.push_back("the task " + task.name + " is declared twice, with different kinds or fields");
  }
}

void TaskRegistry::AddBody(TaskBody body) {
  auto& t = tables();
  // Copied first because the move below empties body.name, and the conflict message still needs
  // it.
  std::string name = body.name;
  if (!t.bodies.emplace(name, std::move(body)).second)
    t.conflicts.push_back("the task " + name + " has two bodies");
}

const TaskDeclaration* TaskRegistry::Find(std::string_view name) {
  const auto& d = tables().declarations;
  const auto found = d.find(name);
  return found == d.end() ? nullptr : &found->second;
}

const TaskBody* TaskRegistry::BodyOf(std::string_view name) {
  const auto& b = tables().bodies;
  const auto found = b.find(name);
  return found == b.end() ? nullptr : &found->second;
}

std::vector<const TaskDeclaration*> TaskRegistry::Declared() {
  std::vector<const TaskDeclaration*> out;
  // Map order makes the list sorted by name, whatever order the tasks were declared in.
  for (const auto& [name, declaration] : tables().declarations) out.push_back(&declaration);
  return out;
}

std::vector<std::string> TaskRegistry::Problems() {
  const auto& t = tables();
  std::vector<std::string> out = t.conflicts;
  for (const auto& [name, body] : t.bodies) {
    const TaskDeclaration* declared = Find(name);
    if (!declared) {
      out.push_back("the task " + name + " has a body but is not declared");
      continue;
    }
    if (declared->kind != body.kind)
      out.push_back("the task " + name + " is declared as " + std::string(TaskKindName(declared->kind)) +
                    " but its body is " + std::string(TaskKindName(body.kind)));
    // Two passes find both directions of mismatch. With a:int and b:float declared and a body
    // holding b:int and c:int, this pass reports a as lacking and b as mistyped; the next reports
    // c as undeclared.
    for (const auto& field : declared->fields) {
      const TaskFieldSetter* setter = body.FindField(field.name);
      if (!setter)
        out.push_back("the task " + name + " declares the field " + field.name + " that its body lacks");
      else if (setter->type() != field.type)
        out.push_back("the task " + name + "'s field " + field.name + " is declared " +
                      std::string(VariableTypeName(field.type)) + " but its body holds " +
                      std::string(VariableTypeName(setter->type())));
    }
    for (const auto& setter : body.fields)
      if (!declared->FindField(setter->name()))
        out.push_back("the task " + name + "'s body has the field " + setter->name() +
                      " that is not declared");
  }
  return out;
}

}  // namespace engine
