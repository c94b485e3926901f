#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerReader.h"
#include "engine/core/Core.h"
#include "game/citizens/UnitAnimationHooks.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;

namespace {

const std::string unitController =
    (fs::path(THORNVALE_SOURCE_DIR) / "content" / "animation" / "Unit.json").string();

// Every unit figure's controller reads cleanly against the game's hook list, and its attacks end: a
// melee strike lands and ends, a bow shot looses its arrow and ends, a hit does not cut either short.
TEST(ShippedAnimationTest, AUnitsAttacksCallTheirHooksAndEnd) {
  const auto read = engine::AnimatorControllerReader::ReadFile(unitController);
  for (const auto& problem : read.problems) ADD_FAILURE() << problem.Describe("Unit.json");
  ASSERT_NE(read.controller, nullptr);
  for (const char* name :
       {"Run", "Fighting", "Bow", "Attack", "Hit", "WeaponType", "Die", "SkillType", "SpareOption"})
    EXPECT_GE(read.controller->FindParameter(name), 0) << name;

  struct Case {
    bool bow;
    std::vector<std::string> hooks;
  };
  for (const Case& c : {Case{false, {"AttackCheck", "AttackResult", "EndAttack"}},
                        Case{true, {"AttackCheck", "ArrowShot", "EndAttack"}}}) {
    SCOPED_TRACE(c.bow ? "bow" : "melee");
    engine::Engine engine;
    auto* animator = engine::GameObject::Create("Soldier")->AddComponent<engine::Animator>();
    animator->controller = unitController;
    std::vector<std::string> calls;
    for (const auto& hook : UnitAnimationHooks())
      animator->SetEventHandler(hook, [&calls, hook](float) { calls.push_back(hook); });
    animator->SetBool("Bow", c.bow);
    animator->SetTrigger("Attack");
    engine.RunSeconds(0.2);
    animator->SetTrigger("Hit");
    engine.RunSeconds(1);
    EXPECT_THAT(calls, ::testing::ElementsAreArray(c.hooks));
    EXPECT_FALSE(animator->IsPlaying("Attack") || animator->IsPlaying("Shoot"));
  }
}

}  // namespace
