#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour/BehaviourTreeDefinition.h"
#include "engine/behaviour/Task.h"
#include "engine/behaviour/TaskStatus.h"
#include "engine/behaviour/VariableType.h"
#include "engine/core/Component.h"

namespace engine {

// A unit's behaviour tree for one role (a citizen's work, spare-time and combat trees are three of
// these on its figure). It names its tree file; the parsed file is shared, and the instance holds only
// its task objects, its variables and where each composite is.
//
// A tree is off until EnableBehavior. Starting it (from off) builds it on first use, binds its object
// variables that name a component to the figure's own component of that type, sets the tasks' fields
// and begins at the root. Only enabled trees are ticked. DisableBehavior() turns it off, so that it
// starts from its root when enabled again; DisableBehavior(true) pauses it, keeping a running child to
// resume at. A file that is missing or broken is logged, and the unit goes without the tree.
class BehaviourTree : public Component {
 public:
  // The tree file, by name in the shipped behaviour folder ("CitizenWork.json").
  std::string tree;
  // Ticked by the scene's BehaviourTreeManager every frame, besides the game's own ticks. Off in every
  // shipped figure: the game's budgets tick the trees.
  bool autoTick = false;

  BehaviourTree();
  ~BehaviourTree() override;

  void EnableBehavior();
  void DisableBehavior(bool pause = false);
  bool IsBehaviorEnabled() const { return state_ == State::Running; }
  bool IsPaused() const { return state_ == State::Paused; }

  // Evaluates the tree once from its root (or from the running child it left off at); nothing when it
  // is not enabled or its object is inactive. No allocation on the way.
  std::optional<TaskStatus> Tick();
  // The root's status after the last tick.
  std::optional<TaskStatus> lastStatus() const { return lastStatus_; }

  // Variables by name. Setting checks the type, and reaches every task field bound to the variable.
  bool SetVariable(std::string_view name, BehaviourValue value);
  const BehaviourValue* GetVariable(std::string_view name) const;

  // The shared definition, once the tree was built (nullptr before, or without a usable file).
  const BehaviourTreeDefinition* definition() const { return definition_.get(); }
  // The task object of leaf `leaf` (in the definition's leaf order), for tests and tools.
  Task* TaskAt(int leaf) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class State : std::uint8_t { Off, Running, Paused };

  bool Build();
  void BindOwnVariables();
  void PushVariable(int variable);
  void ResetPositions();
  TaskStatus Evaluate(int node);

  std::shared_ptr<const BehaviourTreeDefinition> definition_;
  std::vector<std::unique_ptr<Task>> tasks_;
  std::vector<BehaviourValue> variables_;
  std::vector<std::uint16_t> resumeAt_;  // per node: the child a composite resumes at
  std::optional<TaskStatus> lastStatus_;
  State state_ = State::Off;
  bool buildFailed_ = false;
};

}  // namespace engine
