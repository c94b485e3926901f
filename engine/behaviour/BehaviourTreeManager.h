#pragma once

#include <optional>
#include <vector>

#include "engine/behaviour/TaskStatus.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class BehaviourTree;

// The behaviour-tree runtime's manager, one in each game scene (the hub's `behavManager`). The game
// advances its units' trees one Tick at a time within its budgets; the manager itself ticks only the
// trees that ask for it (`autoTick`), once per frame.
class BehaviourTreeManager : public Component {
 public:
  // Evaluates `tree` once; nothing for an empty handle or a tree that is not enabled.
  std::optional<TaskStatus> Tick(BehaviourTree* tree);

  void AddAutoTick(BehaviourTree* tree);
  void RemoveAutoTick(BehaviourTree* tree);
  int autoTickCount() const { return static_cast<int>(autoTicked_.size()); }

  void Update() override;

 private:
  std::vector<Ref<BehaviourTree>> autoTicked_;
};

}  // namespace engine
