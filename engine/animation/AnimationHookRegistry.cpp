/*
 * Keeps one process-wide set of hook names: declaring adds to it, repeats merge, and nothing
 * removes a name.
 */
#include "engine/animation/AnimationHookRegistry.h"

#include <set>

namespace engine {

namespace {
std::set<std::string, std::less<>>& hooks() {
  // The transparent std::less<> lets count take a string_view directly.
  static std::set<std::string, std::less<>> instance;
  return instance;
}
}  // namespace

void AnimationHookRegistry::Declare(const std::vector<std::string>& names) {
  for (const auto& name : names) hooks().insert(name);
}

bool AnimationHookRegistry::IsDeclared(std::string_view hook) { return hooks().count(hook) > 0; }

}  // namespace engine
