#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/behaviour/BehaviourTreeReader.h"
#include "engine/behaviour/TaskRegistry.h"
#include "game/citizens/UnitTaskList.h"

namespace fs = std::filesystem;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// The shipped trees read cleanly against the game's task list, and hold the tasks of their roles in
// the order the roles need them.
TEST(ShippedBehaviourTreesTest, EachTreeLoadsWithTheTasksOfItsRole) {
  struct Case {
    const char* file;
    const char* component;  // what behave_citizen is bound to when the tree starts
    std::vector<std::string> leaves;
  };
  const std::vector<Case> cases = {
      {"CitizenWork.json", "CitizenStats", {"CheckCitizenWorking", "WorkTimeShift"}},
      {"CitizenSpare.json",
       "CitizenStats",
       {"SpareTimeWindow", "SpareTimeShift", "MoveSpareTime", "MoveToSpareDestination",
        "ReachedSpareDestination", "StayInSpareDestination"}},
      {"UnitCombat.json",
       "Character",
       {"CheckCombatTarget", "ReachedCombatTarget", "Fight", "ChaseCombatTarget"}},
  };
  EXPECT_THAT(engine::TaskRegistry::Problems(), IsEmpty());
  // The game's list is what the runtime reads trees against.
  for (const auto& task : UnitTaskList())
    EXPECT_NE(engine::TaskRegistry::Find(task.name), nullptr) << task.name;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const auto path = fs::path(THORNVALE_SOURCE_DIR) / "content" / "behaviour" / c.file;
    const auto result = engine::BehaviourTreeReader::ReadFile(path.string());
    for (const auto& problem : result.problems)
      ADD_FAILURE() << engine::BehaviourTreeReader::Describe(c.file, problem);
    ASSERT_NE(result.tree, nullptr);
    std::vector<std::string> leaves;
    for (const auto& leaf : result.tree->leaves) {
      leaves.push_back(leaf.task->name);
      // Every task drives the unit the tree belongs to.
      ASSERT_EQ(leaf.fields.size(), 1u);
      EXPECT_EQ(leaf.fields[0].variable, 0);
    }
    EXPECT_THAT(leaves, ElementsAreArray(c.leaves));
    ASSERT_EQ(result.tree->variables.size(), 1u);
    EXPECT_EQ(result.tree->variables[0].name, "behave_citizen");
    EXPECT_EQ(result.tree->variables[0].component, c.component);
  }
}

}  // namespace
