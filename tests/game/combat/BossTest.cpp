#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SiegeScene.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "game/combat/AreaAttack.h"
#include "game/combat/BossSkills.h"
#include "game/combat/BossStats.h"
#include "game/combat/MountStats.h"

namespace {

class BossTest : public combattest::SiegeScene {
 protected:
  // An unmounted boss without a second skill and without a controller, so "Skill" stays set until read.
  BossStats* Boss(int maxHP, int hp) {
    auto* object = engine::GameObject::Create("Boss");
    object->SetActive(false);
    object->SetTag("Citizen");
    auto* animator = object->AddComponent<engine::Animator>();
    auto* boss = object->AddComponent<BossStats>();
    boss->myanimator = animator;
    boss->SetName("KingCrab");
    boss->SetKind("BOSS");
    boss->SetMaxHP(maxHP);
    boss->SetHP(hp);
    object->SetActive(true);
    enemies->enemyList.insert(enemies->enemyList.begin(), engine::Ref<Character>(boss));
    engine.RunFrames(1);
    return boss;
  }
  static bool SkillFired(BossStats* boss) {
    const bool fired = boss->myanimator->GetTrigger("Skill");
    boss->myanimator->ResetTrigger("Skill");
    return fired;
  }
};

TEST_F(BossTest, SkillTypeChoosesTheFirstSkillAtZeroTwoOrThreeAndTheSecondAtOne) {
  struct Case {
    float type;
    int choice;
  };
  for (const Case& c : {Case{0, 0}, Case{2, 0}, Case{3, 0}, Case{1, 1}, Case{4, -1}, Case{0.5f, -1}}) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(BossSkills::Choice(c.type), c.choice);
  }
  // What a choice does, by the boss's name.
  const BossSkills::Skill* crabFirst = BossSkills::Of("KingCrab", 0);
  const BossSkills::Skill* crabSecond = BossSkills::Of("KingCrab", 1);
  ASSERT_TRUE(crabFirst && crabSecond);
  EXPECT_EQ(crabFirst->shows, 1);
  EXPECT_TRUE(crabFirst->summons.empty());
  EXPECT_EQ(crabSecond->shows, 2);
  EXPECT_EQ(crabSecond->pointsOf, 2);
  EXPECT_EQ(BossSkills::SummonAt(*crabSecond, 3), "MudCrab");
  EXPECT_EQ(BossSkills::Of("KingCrab", -1), nullptr);
  EXPECT_TRUE(BossSkills::Of("OrcKing", 0)->mount);
  EXPECT_TRUE(BossSkills::Of("OrcKing", 1)->enemyTemplate);
  // The demon and the wasp queen use their skill whatever the choice; other names have none.
  EXPECT_EQ(BossSkills::Of("MagmaDemon", -1), BossSkills::Of("MagmaDemon", 1));
  EXPECT_EQ(BossSkills::Of("GiantWaspQueen", 1)->pointsOf, 1);
  EXPECT_EQ(BossSkills::Of("RinoBeetle", 0), nullptr);
  const BossSkills::Skill* flowers = BossSkills::Of("AgroFlowerKing", 1);
  EXPECT_EQ(BossSkills::SummonAt(*flowers, 0), "AgroFlower");
  EXPECT_EQ(BossSkills::SummonAt(*flowers, 3), "AgroFlower4");
  EXPECT_EQ(BossSkills::SummonAt(*flowers, 4), "");
}

// The phases, all comparisons strict: 75 → 65 uses a skill, landing on exactly 70 does not and neither
// does the next hit from 70; one hit from 80 to 20 uses one; the 30 % phase waits while a skill is
// pending; a killing hit across a phase fires the skill, whose activation then does nothing. Every hit
// refreshes the boss bar once.
TEST_F(BossTest, AHitAcrossSeventyOrThirtyPercentUsesASkill) {
  struct Case {
    const char* what;
    int hp;
    std::vector<int> hits;
    std::vector<bool> fired;
  };
  for (const Case& c : {Case{"75 to 65", 75, {10}, {true}}, Case{"onto 70, then below", 80, {10, 10}, {false, false}},
                        Case{"80 to 20", 80, {60}, {true}}, Case{"a killing hit", 75, {75}, {true}}}) {
    SCOPED_TRACE(c.what);
    BossStats* boss = Boss(100, c.hp);
    ui->hudCalls.clear();
    for (std::size_t i = 0; i < c.hits.size(); ++i) {
      boss->GetHit(c.hits[i]);
      EXPECT_EQ(SkillFired(boss), c.fired[i]) << "hit " << i;
    }
    EXPECT_EQ(Calls("UpdateBossLifebar").size(), c.hits.size());
    boss->gameObject()->SetActive(false);
    enemies->enemyList.clear();
  }
  // Pending: the first skill never ran, so the way below 30 % uses none; once it ran, it does.
  BossStats* boss = Boss(100, 75);
  boss->GetHit(10);
  EXPECT_TRUE(SkillFired(boss));
  boss->GetHit(40);
  EXPECT_FALSE(SkillFired(boss));
  EXPECT_TRUE(boss->skillActivation);
  boss->SkillActivation();
  EXPECT_FALSE(boss->skillActivation);
  boss->SetHP(35);
  boss->GetHit(10);
  EXPECT_TRUE(SkillFired(boss));
  // A killed boss's skill does nothing: its skill object stays hidden and the skill stays pending.
  auto* skill = engine::GameObject::Create("Skill1");
  skill->SetActive(false);
  boss->Skill1 = engine::Ref<engine::GameObject>(skill);
  boss->SetHP(0);
  boss->myanimator->SetFloat("SkillType", 0);
  boss->SkillActivation();
  EXPECT_FALSE(skill->activeInHierarchy());
}

// A rider: drawing 0 runs its mount's skill at once, the mount's "Skill" clip opening its strike area,
// whose owner is the boss; a rider without a second skill clears the phase so the 30 % one can come.
TEST_F(BossTest, AMountedBossThatDrawsZeroRunsItsMountSkill) {
  auto* object = engine::GameObject::Create("OrcKing");
  object->SetActive(false);
  object->SetTag("Citizen");
  auto* boss = object->AddComponent<BossStats>();
  boss->myanimator = object->AddComponent<engine::Animator>();
  auto* mount = engine::GameObject::Create("Mount", object->transform());
  auto* stats = mount->AddComponent<MountStats>();
  mount->AddComponent<engine::Animator>()->controller = "Mount.json";
  auto* area = engine::GameObject::Create("SkillArea", mount->transform());
  area->SetActive(false);
  area->AddComponent<engine::SphereCollider>()->isTrigger = true;
  area->AddComponent<AreaAttack>()->AttackOwner = engine::Ref<Character>(boss);
  stats->skillArea = engine::Ref<engine::GameObject>(area);
  auto* second = engine::GameObject::Create("Skill2", object->transform());
  second->SetActive(false);
  boss->Skill2 = engine::Ref<engine::GameObject>(second);
  boss->SetName("OrcKing");
  boss->SetKind("BOSS");
  boss->SetMaxHP(100);
  boss->SetHP(75);
  object->SetActive(true);
  engine.RunFrames(1);
  ASSERT_TRUE(boss->Mounted);
  EXPECT_EQ(boss->ActualMount.get(), mount);
  // Seeds until the draw gives 0.
  bool drewZero = false;
  for (int seed = 0; seed < 20 && !drewZero; ++seed) {
    engine::Random::InitState(seed);
    if (engine::Random::Range(0, 2) == 0) {
      engine::Random::InitState(seed);
      drewZero = true;
    }
  }
  ASSERT_TRUE(drewZero);
  boss->GetHit(10);
  EXPECT_FALSE(boss->skillActivation);
  engine.RunSeconds(0.4);
  EXPECT_TRUE(area->activeInHierarchy());
  EXPECT_FALSE(second->activeInHierarchy());

  boss->Skill2 = nullptr;
  boss->SetHP(35);
  boss->GetHit(10);
  EXPECT_FALSE(boss->skillActivation);
}

}  // namespace
