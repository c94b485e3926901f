#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The hook names animation events may call (the units' AttackResult, EndAttack, ...). The game declares
// its list once; the content compiler and the game both read controller files against it, so an event
// that names no hook fails the build instead of silently never happening.
class AnimationHookRegistry {
 public:
  static void Declare(const std::vector<std::string>& hooks);
  static bool IsDeclared(std::string_view hook);
};

}  // namespace engine
