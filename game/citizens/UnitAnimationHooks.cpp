#include "game/citizens/UnitAnimationHooks.h"

#include "engine/animation/AnimationHookRegistry.h"

namespace {
// Declared as the program starts, so that controllers read at any time find them.
const bool declared = [] {
  engine::AnimationHookRegistry::Declare(UnitAnimationHooks());
  return true;
}();
}  // namespace

const std::vector<std::string>& UnitAnimationHooks() {
  static const std::vector<std::string> hooks{
      "AttackCheck",
      "AttackResult",
      "ArrowShot",
      "EndAttack",
      "AgentResumeByAnimation",
      "AgentStopedByAnimation",
      "DrawWeapon",
      "SeatheWeapon",
      "SkillAnimation",
      "EndSkill",
      "DisableAll",
      "ReachTarget",
      // A siege weapon's "Shoot", a boss's and a mount's "Skill".
      "FireWeapon",
      "SkillActivation",
      "SkillArea",
  };
  (void)declared;
  return hooks;
}
