/*
 * Ticks trees on request and keeps a list of those that want a tick in every Update. The list
 * holds Refs, which are tested before use because a tree may be gone.
 */
#include "engine/behaviour/BehaviourTreeManager.h"

#include <algorithm>

#include "engine/behaviour/BehaviourTree.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

THORNVALE_COMPONENT(BehaviourTreeManager);

std::optional<TaskStatus> BehaviourTreeManager::Tick(BehaviourTree* tree) {
  if (!tree) return std::nullopt;
  return tree->Tick();
}

void BehaviourTreeManager::AddAutoTick(BehaviourTree* tree) {
  const auto has = [tree](const Ref<BehaviourTree>& t) { return t.get() == tree; };
  // A tree listed twice would tick twice a frame.
  if (std::none_of(autoTicked_.begin(), autoTicked_.end(), has)) autoTicked_.emplace_back(tree);
}

void BehaviourTreeManager::RemoveAutoTick(BehaviourTree* tree) {
  // Also clears out entries whose tree no longer exists.
  std::erase_if(autoTicked_, [tree](const Ref<BehaviourTree>& t) { return t.get() == tree || !t; });
}

void BehaviourTreeManager::Update() {
  // By index: a tick may add or remove trees.
  for (std::size_t i = 0; i < autoTicked_.size(); ++i)
    if (BehaviourTree* tree = autoTicked_[i].get()) tree->Tick();
}

}  // namespace engine
