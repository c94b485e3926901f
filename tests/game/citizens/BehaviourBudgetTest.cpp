/*
 * Checks how citizens' behaviour trees are spread over frames instead of being ticked all at once.
 * The budget keeps work, spare and combat lists filled from the roster; a pass walks them a few at
 * a time, the first step at once and the rest in later frames. The fixture replaces the tick with
 * a recorder of frame and tree name, so a test fills the lists, starts a pass, runs frames and
 * compares the record. A menu or a death can change things in the middle of a pass.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/behaviour/BehaviourTree.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavRuntime.h"
#include "game/citizens/CitizenStats.h"
#include "game/kingdom/KingdomFixture.h"
#include "tests/engine/navigation/NavFixture.h"

namespace {

// The first map's roster with citizens whose three trees are only recorded when the budget ticks them:
// which tree, in which frame counted from the pass's start.
class Budget : public kingdomtest::KingdomScene {
 protected:
  void SetUp() override {
    KingdomScene::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // next line would go on with a scene that is not set up.
    if (HasFatalFailure()) return;
    citizens->budget.tick = [this](engine::BehaviourTree* tree) {
      // Frames are counted from the start of the pass, so 0 is a tick made inside the starting
      // call; a null tree is recorded as "?" and not looked up.
      ticks.emplace_back(engine::Time::frameCount() - startFrame, tree ? roles[tree] : "?");
    };
  }

  CitizenStats* Citizen(int id) {
    CitizenStats* citizen = AddCitizen(id, "Farmer", "C" + std::to_string(id));
    citizen->workBehavoiur = Tree(citizen, "work");
    citizen->spareBehavoiur = Tree(citizen, "spare");
    citizen->combatBehavoiur = Tree(citizen, "combat");
    return citizen;
  }
  engine::BehaviourTree* Tree(Character* unit, const char* role) {
    auto* tree = unit->gameObject()->AddComponent<engine::BehaviourTree>();
    roles[tree] = unit->gameObject()->name() + "." + role;
    return tree;
  }
  void StartPass() {
    startFrame = engine::Time::frameCount();
    citizens->FragmentedBehaviourCalls();
  }

  int startFrame = 0;
  std::map<const engine::BehaviourTree*, std::string> roles;
  std::vector<std::pair<int, std::string>> ticks;
};

using Ticks = std::vector<std::pair<int, std::string>>;

TEST_F(Budget, InPeaceTwoCitizensAFrameTheirWorkThenTheirSpareTreeAWorkingCitizensSpareTreeLeftOut) {
  for (int id = 1; id <= 5; ++id) Citizen(id);
  // Index 1 is C2, whose spare tree is missing from the expected ticks below; its place in frame 0
  // is not given to C3.
  citizens->citizenList[1]->SetWorking(true);
  citizens->budget.FillLists();
  StartPass();
  EXPECT_TRUE(citizens->budget.AIBehavioursActive);
  engine.RunFrames(4);
  EXPECT_EQ(ticks, (Ticks{{0, "C1.work"},
                          {0, "C1.spare"},
                          {0, "C2.work"},
                          {1, "C3.work"},
                          {1, "C3.spare"},
                          {1, "C4.work"},
                          {1, "C4.spare"},
                          {2, "C5.work"},
                          {2, "C5.spare"}}));
  EXPECT_FALSE(citizens->budget.AIBehavioursActive);
  EXPECT_FALSE(citizens->budget.PassRunning());
}

TEST_F(Budget, UnderAttackTwoCombatTreesEveryOtherFrameCitizensBeforeEnemiesTheCountGoingOn) {
  for (int id = 1; id <= 3; ++id) Citizen(id);
  for (const char* name : {"E1", "E2"}) {
    auto* enemy = engine::GameObject::Create(name)->AddComponent<Character>();
    enemy->isEnemy = true;
    enemies->enemyCombatBehaviours.emplace_back(Tree(enemy, "combat"));
  }
  enemies->kingdomUnderAttack = true;
  citizens->budget.FillLists();
  StartPass();
  engine.RunFrames(6);
  // Five trees at two a step need three steps, at frames 0, 2 and 4. The step at frame 2 takes C3
  // and E1 together, as enemies follow straight on from the citizens.
  EXPECT_EQ(ticks, (Ticks{{0, "C1.combat"}, {0, "C2.combat"}, {2, "C3.combat"}, {2, "E1.combat"}, {4, "E2.combat"}}));
}

TEST_F(Budget, ListsChangingMidPassAreReadAtEveryStepADeadCitizensTreesLeaveByIdentity) {
  for (int id = 1; id <= 5; ++id) Citizen(id);
  citizens->budget.FillLists();
  StartPass();
  CitizenStats* third = citizens->citizenList[2];
  // C1 and C2 have been ticked, so the pass stands at index 2. With C3 gone that index is C4, and
  // the pass goes on without a gap or a repeat.
  citizens->CitizenDie(third);
  engine.RunFrames(3);
  EXPECT_EQ(citizens->budget.citizenWorkBehaviours.size(), 4u);
  EXPECT_EQ(ticks, (Ticks{{0, "C1.work"},
                          {0, "C1.spare"},
                          {0, "C2.work"},
                          {0, "C2.spare"},
                          {1, "C4.work"},
                          {1, "C4.spare"},
                          {1, "C5.work"},
                          {1, "C5.spare"}}));
}

TEST_F(Budget, AMenuStopsThePassAndTheWalkersClosingItStartsAgainFromTheFirstCitizen) {
  engine::NavRuntime ground;
  std::string error;
  ASSERT_TRUE(ground.Load(nav_test::PondAndRingTiles(), error)) << error;
  for (int id = 1; id <= 6; ++id) {
    CitizenStats* citizen = Citizen(id);
    citizen->transform()->SetPosition({-20.0f + 2.0f * id, 0, -20});
    citizen->agent = citizen->gameObject()->AddComponent<engine::NavAgent>();
  }
  citizens->citizenList[0]->SetWorking(true);
  engine.RunFrames(1);
  citizens->budget.FillLists();
  StartPass();
  engine.RunFrames(1);
  citizens->AIState(false);
  EXPECT_TRUE(citizens->budget.yieldAIBehaviourCalls);
  EXPECT_FALSE(citizens->budget.AIBehavioursActive);
  EXPECT_FALSE(citizens->citizenList[0]->agent->isStopped()) << "a citizen at work is left alone";
  EXPECT_TRUE(citizens->citizenList[5]->agent->isStopped());
  engine.RunFrames(5);
  // Two steps of the pass ran: C1 gives one tick because it works, and C2, C3 and C4 give two
  // each, seven in all.
  ASSERT_EQ(ticks.size(), 7u) << "nothing after the menu opened";
  EXPECT_EQ(ticks.back(), (std::pair<int, std::string>{1, "C4.spare"}));

  ticks.clear();
  // AIState(true) starts the pass itself, so the start frame is reset by hand; the first ticks
  // come within that call, with no frame run in between.
  startFrame = engine::Time::frameCount();
  citizens->AIState(true);
  EXPECT_FALSE(citizens->budget.yieldAIBehaviourCalls);
  EXPECT_FALSE(citizens->citizenList[5]->agent->isStopped());
  ASSERT_FALSE(ticks.empty());
  EXPECT_EQ(ticks.front(), (std::pair<int, std::string>{0, "C1.work"}));
}

TEST_F(Budget, ThePeriodFillsTheListsAfterFiveSecondsAndStartsAPassEveryTenSecondsUnlessPaused) {
  for (int id = 1; id <= 2; ++id) Citizen(id);
  engine.RunFrames(1);
  for (const auto& citizen : citizens->citizenList) citizen->StopCoroutine("EnableBehaviours");
  engine.RunSeconds(5.1);
  EXPECT_EQ(citizens->budget.citizenWorkBehaviours.size(), 2u);
  EXPECT_TRUE(ticks.empty());
  // About 15 seconds in, one pass has run: two citizens with a work and a spare tree each, four
  // ticks.
  engine.RunSeconds(10.0);
  EXPECT_EQ(ticks.size(), 4u);
  citizens->AIState(false);
  ticks.clear();
  engine.RunSeconds(10.0);
  EXPECT_TRUE(ticks.empty()) << "no pass while a menu is open";
  enemies->kingdomUnderAttack = true;
  citizens->AIState(true);
  // Lets any wait begun at the peace pace run out, so that the window counted next lies wholly
  // under attack.
  engine.RunSeconds(10.0);
  ticks.clear();
  engine.RunSeconds(3.1);
  EXPECT_EQ(ticks.size(), 4u) << "two passes of the two combat trees, one every 1.5 s under attack";
}

}  // namespace

namespace {

// A newcomer's trees join the lists without a rebuild, yet the lists are those the rebuild makes:
// its combat tree before the summoned fighters', a fighter back in its pool gone, lists that were out
// of step with the roster made whole.
TEST_F(Budget, ACitizenWhoJoinsLeavesTheListsTheRebuildWouldMake) {
  struct Case {
    const char* what;
    bool filled, summoned, summonedGone;
  };
  const Case cases[] = {{"after a fill", true, false, false},
                        {"with a summoned fighter in play", true, true, false},
                        {"with a summoned fighter back in its pool", true, true, true},
                        {"with lists never filled", false, false, false}};
  int id = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    citizens->citizenList.clear();
    BehaviourBudget& budget = citizens->budget;
    budget.citizenWorkBehaviours.clear();
    budget.citizenSpareBehaviours.clear();
    budget.citizenCombatBehaviours.clear();
    budget.summonedCombatBehaviours.clear();
    for (int n = 0; n < 3; ++n) Citizen(id++);
    // Skipped in the last case: the roster then has three citizens while the lists are empty, and
    // the join has to supply all four.
    if (c.filled) budget.RebuildLists();
    engine::GameObject* fighter = engine::GameObject::Create("Summoned");
    if (c.summoned) {
      auto* tree = fighter->AddComponent<engine::BehaviourTree>();
      roles[tree] = "S.combat";
      budget.AppendSummoned(tree);
      // The fighter was appended while active and is switched off afterwards; the join must drop
      // it, as the rebuild does.
      if (c.summonedGone) fighter->SetActive(false);
    }
    CitizenStats* newcomer = Citizen(id++);
    budget.CitizenJoined(*newcomer);
    // Copies by value, taken before the rebuild overwrites the lists they are compared with.
    const auto work = budget.citizenWorkBehaviours, spare = budget.citizenSpareBehaviours,
               combat = budget.citizenCombatBehaviours;
    budget.RebuildLists();
    EXPECT_EQ(work, budget.citizenWorkBehaviours);
    EXPECT_EQ(spare, budget.citizenSpareBehaviours);
    EXPECT_EQ(combat, budget.citizenCombatBehaviours);
    ASSERT_EQ(work.size(), 4u);
    EXPECT_EQ(work.back(), newcomer->workBehavoiur);
    // Index 3 comes after the three earlier citizens; a summoned fighter still in play follows at
    // index 4, making five.
    EXPECT_EQ(combat[3], newcomer->combatBehavoiur);
    EXPECT_EQ(combat.size(), c.summoned && !c.summonedGone ? 5u : 4u);
  }
}

}  // namespace
