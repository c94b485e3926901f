/*
 * Runs a shared, parsed tree for one unit. Build makes the unit's own task objects and variable
 * values from the definition, EnableBehavior then binds components and copies the variables into
 * the task fields, and Tick walks the flat nodes from index 0 by recursion. The vectors run
 * parallel to the definition: tasks_ to its leaves, variables_ to its variables, resumeAt_ to its
 * nodes. Tasks hold copies of variable values, so a change to variables_ reaches them only through
 * PushVariable.
 */
#include "engine/behaviour/BehaviourTree.h"

#include <set>

#include "engine/behaviour/BehaviourTreeLibrary.h"
#include "engine/behaviour/BehaviourTreeManager.h"
#include "engine/behaviour/TaskRegistry.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace engine {

THORNVALE_COMPONENT(BehaviourTree, tree, autoTick);

using NodeKind = BehaviourTreeDefinition::NodeKind;

namespace {
// A tree file that cannot be used is told once: every unit of a kind would say the same.
bool FirstTimeFor(const std::string& file) {
  // Shared by all trees and keyed by file alone: once one problem with a file has been told here,
  // other units' problems with that file stay quiet too.
  static std::set<std::string> told;
  return told.insert(file).second;
}
}  // namespace

BehaviourTree::BehaviourTree() = default;
BehaviourTree::~BehaviourTree() = default;

// Makes the instance once and returns true at once on later calls. A failure is remembered as
// well, so this component does not try again, even if the file could be read later.
bool BehaviourTree::Build() {
  if (definition_) return true;
  if (buildFailed_) return false;
  buildFailed_ = true;  // until it succeeds: the problem is logged once per tree
  if (tree.empty()) {
    Log::Error("BehaviourTree on '{}' names no tree file; the unit goes without it", name());
    return false;
  }
  auto definition = BehaviourTreeLibrary::Load(tree);
  if (!definition) {
    if (FirstTimeFor(tree))
      Log::Error("BehaviourTree on '{}': the tree {} cannot be used; the units go without it", name(), tree);
    return false;
  }
  std::vector<std::unique_ptr<Task>> tasks;
  tasks.reserve(definition->leaves.size());
  for (const auto& leaf : definition->leaves) {
    // The declaration let the reader check the file; the body is the code behind it, and a task
    // can have the first without the second.
    const TaskBody* body = TaskRegistry::BodyOf(leaf.task->name);
    if (!body || !body->create) {
      if (FirstTimeFor(tree))
        Log::Error("BehaviourTree on '{}': the task {} of {} has no body; the units go without the tree",
                   name(), leaf.task->name, tree);
      return false;
    }
    auto task = body->create();
    for (const auto& source : leaf.fields) {
      const auto& field = leaf.task->fields[source.field];
      const TaskFieldSetter* setter = body->FindField(field.name);
      // Checked for bound fields too, since PushVariable later uses the setter without testing it
      // for null.
      if (!setter || setter->type() != field.type) {
        if (FirstTimeFor(tree))
          Log::Error(
              "BehaviourTree on '{}': the task {} has no {} field {}; the units go without the tree {}",
              name(), leaf.task->name, VariableTypeName(field.type), field.name, tree);
        return false;
      }
      // Literals are set once, here. A field bound to a variable gets its value from PushVariable.
      if (source.variable < 0) setter->Set(*task, source.literal);
    }
    tasks.push_back(std::move(task));
  }
  // Members change only after the last leaf has succeeded, so a failed build leaves no half-filled
  // tree behind.
  definition_ = std::move(definition);
  tasks_ = std::move(tasks);
  variables_.clear();
  for (const auto& variable : definition_->variables) variables_.push_back(variable.initial);
  resumeAt_.assign(definition_->nodes.size(), 0);
  buildFailed_ = false;
  return true;
}

// Runs at each start from off. Variables that name a component are looked up again and overwrite
// whatever SetVariable put there; the others keep their current values, not the file's initial
// ones.
void BehaviourTree::BindOwnVariables() {
  for (std::size_t i = 0; i < definition_->variables.size(); ++i) {
    const auto& variable = definition_->variables[i];
    if (variable.component.empty()) continue;
    Component* own = gameObject()->GetComponent(variable.component);
    if (!own)
      Log::Error("BehaviourTree on '{}': no {} component for the variable {} of {}", name(),
                 variable.component, variable.name, tree);
    // A missing component leaves the variable empty, and the tree still starts.
    variables_[i] = Ref<Object>(own);
  }
  // Pushes the plain variables too, since Build stored their initial values without handing them
  // to the tasks.
  for (std::size_t i = 0; i < variables_.size(); ++i) PushVariable(static_cast<int>(i));
}

// Copies one variable into the fields bound to it, across all leaves. Needs a finished Build,
// which has checked that the bodies and setters exist.
void BehaviourTree::PushVariable(int variable) {
  for (std::size_t l = 0; l < definition_->leaves.size(); ++l) {
    const auto& leaf = definition_->leaves[l];
    for (const auto& source : leaf.fields) {
      if (source.variable != variable) continue;
      const auto& field = leaf.task->fields[source.field];
      const TaskFieldSetter* setter = TaskRegistry::BodyOf(leaf.task->name)->FindField(field.name);
      // The variable's type was matched when the file was read, but an object's actual class is
      // known only now, so Set can still refuse it.
      if (!setter->Set(*tasks_[l], variables_[variable]))
        Log::Error(
            "BehaviourTree on '{}': the variable {} holds an object that the field {} of {} cannot take",
            name(), definition_->variables[variable].name, field.name, leaf.path);
    }
  }
}

void BehaviourTree::ResetPositions() { std::fill(resumeAt_.begin(), resumeAt_.end(), 0); }

void BehaviourTree::EnableBehavior() {
  if (state_ == State::Running) return;
  // Resuming skips binding and resetting, so composites go on at the child they stopped at.
  if (state_ == State::Paused) {
    state_ = State::Running;
    return;
  }
  if (!Build()) return;
  BindOwnVariables();
  // Needed even though turning off resets too: a task may turn its tree off during a tick, and the
  // composites above it still write their positions on the way out.
  ResetPositions();
  lastStatus_.reset();
  state_ = State::Running;
}

void BehaviourTree::DisableBehavior(bool pause) {
  if (state_ == State::Off) return;
  if (pause) {
    state_ = State::Paused;
    return;
  }
  state_ = State::Off;
  if (definition_) ResetPositions();
}

std::optional<TaskStatus> BehaviourTree::Tick() {
  // The status is left alone here, so lastStatus keeps the result of the last tick that really
  // ran.
  if (state_ != State::Running || !isActiveAndEnabled()) return std::nullopt;
  lastStatus_ = Evaluate(0);
  return lastStatus_;
}

// Evaluates the node at this index and, through it, as much of its subtree as is needed for a
// status.
TaskStatus BehaviourTree::Evaluate(int index) {
  const auto& node = definition_->nodes[index];
  switch (node.kind) {
    case NodeKind::Leaf:
      return tasks_[node.leaf]->OnUpdate();
    case NodeKind::Inverter: {
      const TaskStatus status = Evaluate(definition_->children[node.firstChild]);
      // Running is not a result yet, so it passes through without being inverted.
      if (status == TaskStatus::Running) return status;
      return status == TaskStatus::Success ? TaskStatus::Failure : TaskStatus::Success;
    }
    case NodeKind::Sequence:
    case NodeKind::Selector: {
      // A sequence goes on while its children succeed, a selector while they fail.
      const TaskStatus goOn = node.kind == NodeKind::Sequence ? TaskStatus::Success : TaskStatus::Failure;
      // With children A, B and C in a sequence, A succeeding and B running stores 1. The next tick
      // starts at B and does not evaluate A again; if B then succeeds, C follows in the same tick.
      for (int i = resumeAt_[index]; i < node.childCount; ++i) {
        const TaskStatus status = Evaluate(definition_->children[node.firstChild + i]);
        if (status == TaskStatus::Running) {
          resumeAt_[index] = static_cast<std::uint16_t>(i);
          return status;
        }
        if (status != goOn) {
          // The outcome is decided early, so the next evaluation begins at the first child.
          resumeAt_[index] = 0;
          return status;
        }
      }
      // No child stopped the loop: a sequence has succeeded, a selector has failed.
      resumeAt_[index] = 0;
      return goOn;
    }
  }
  return TaskStatus::Failure;
}

// May be called before the tree is enabled, in which case it builds the tree first. A value given
// to a variable that names a component lasts only until the next start from off.
bool BehaviourTree::SetVariable(std::string_view variableName, BehaviourValue value) {
  if (!definition_ && !Build()) return false;
  const int index = definition_->FindVariable(variableName);
  if (index < 0) {
    Log::Error("BehaviourTree on '{}': the tree {} has no variable {}", name(), tree, variableName);
    return false;
  }
  const VariableType type = definition_->variables[index].type;
  if (TypeOf(value) != type) {
    Log::Error("BehaviourTree on '{}': the variable {} is {}, not {}", name(), variableName,
               VariableTypeName(type), VariableTypeName(TypeOf(value)));
    return false;
  }
  variables_[index] = std::move(value);
  PushVariable(index);
  return true;
}

// The pointer is into variables_, so it shows later changes made by SetVariable. Unlike
// SetVariable, this does not build the tree.
const BehaviourValue* BehaviourTree::GetVariable(std::string_view variableName) const {
  if (!definition_) return nullptr;
  const int index = definition_->FindVariable(variableName);
  return index < 0 ? nullptr : &variables_[index];
}

Task* BehaviourTree::TaskAt(int leaf) const {
  return leaf >= 0 && leaf < static_cast<int>(tasks_.size()) ? tasks_[leaf].get() : nullptr;
}

void BehaviourTree::OnEnable() {
  if (!autoTick) return;
  if (auto* manager = FindObjectOfType<BehaviourTreeManager>())
    manager->AddAutoTick(this);
  else
    Log::Warning("BehaviourTree on '{}' ticks itself, but the scene has no BehaviourTreeManager", name());
}

void BehaviourTree::OnDisable() {
  // A figure that goes back to its pool starts its trees afresh when it is used again.
  DisableBehavior();
  // Only a self-ticking tree looks for the manager: thousands of figures leave a scene together.
  if (!autoTick) return;
  if (auto* manager = FindObjectOfType<BehaviourTreeManager>()) manager->RemoveAutoTick(this);
}

}  // namespace engine
