#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Physics.h"
#include "game/citizens/CitizenController.h"
#include "game/citizens/CitizenStats.h"
#include "game/combat/Arrow.h"
#include "game/combat/Artillary.h"
#include "game/combat/BossStats.h"
#include "game/data/DataManager.h"
#include "game/data/tables/EnemyWaves.h"
#include "engine/animation/Animator.h"
#include "game/combat/EnemyController.h"
#include "game/combat/EnemyStats.h"
#include "game/kingdom/KingdomController.h"
#include "tests/game/interface/FirstMapScene.h"

namespace {

// The first map with only the King, 1,000 wood and a ballista tower at (0, −97).
class FirstMapDefence : public FirstMapScene {
 protected:
  std::string Slot() const override {
    return R"sql(
      UPDATE Kingdom SET NewGame = 0, Map = 1, NCitizens = 1, Wood = 1000, Storage = 100000;
      DELETE FROM Playercitizens WHERE Id > 1;
      INSERT INTO Playerbuildings (Id, Buildingkind, Xposition, Zposition) VALUES (2, 86, 0, -97);)sql";
  }
};

// The shipped tower's ballista chooses an enemy standing 85 m off on one pass, fires on the next
// paying 5 wood, and its bolt kills the enemy's 30 hit points; the kill is counted.
TEST_F(FirstMapDefence, AShippedBallistaKillsAStandingEnemy85MetresOff) {
  EnemyController* wave = hub->enemyControl.get();
  KingdomController* kingdom = hub->kingdomControl.get();
  ASSERT_TRUE(wave && kingdom);
  const auto weapons = engine::FindObjectsOfType<Artillary>();
  ASSERT_EQ(weapons.size(), 1u);
  Artillary* ballista = weapons.front();
  EXPECT_TRUE(ballista->Ballista);
  const engine::Vector3 tower = ballista->transform()->position();

  wave->kingdomUnderAttack = true;
  ASSERT_TRUE(wave->LoadEnemy("Thief", 1, {0, 0, -12}, true));
  ASSERT_TRUE(engine->RunUntil([&] { return !wave->enemyList.empty() && wave->enemyList.front(); }, 300));
  auto* enemy = dynamic_cast<EnemyStats*>(wave->enemyList.front().get());
  ASSERT_NE(enemy, nullptr);
  // It stands where it came, 85 m from the tower across the ground.
  enemy->StopAllCoroutines();
  enemy->EnableCombatTree(false);
  if (enemy->agent) enemy->agent->speed = 0.0f;
  engine::RaycastHit ground;
  ASSERT_TRUE(engine::Physics::Raycast(engine::Vector3{tower.x, 100, tower.z + 85}, engine::Vector3::down(), ground));
  enemy->transform()->SetPosition(ground.point);
  enemy->SetHP(30);
  const int defeated = kingdom->DefeatedEnemies();

  ASSERT_TRUE(engine->RunUntil([&] { return ballista->target.get() == enemy->gameObject(); }, 600));
  EXPECT_EQ(kingdom->Wood(), 1000);
  ASSERT_TRUE(engine->RunUntil([&] { return enemy->HP() <= 0; }, 900));
  EXPECT_EQ(kingdom->Wood(), 995);
  EXPECT_EQ(kingdom->DefeatedEnemies(), defeated + 1);
}

// The tenth wave's boss, named the king crab, uses its second skill ("SkillType" 1): a mud crab comes at
// each point of its second skill object, each in the wave's list and count, and the wave ends only when
// the boss and every crab are dead.
TEST_F(FirstMapDefence, TheKingCrabsSummonsJoinTheWaveWhichEndsWhenAllAreDead) {
  EnemyController* wave = hub->enemyControl.get();
  ASSERT_NE(wave, nullptr);
  SQL::Tablas::EnemyWaves row;
  row.WaveNum = 9;
  row.GoldReward = 10;
  hub->dM->UpdateRecord(row);
  wave->LoadEnemyWave();
  ASSERT_TRUE(engine->RunUntil([&] { return !wave->enemyList.empty() && wave->enemyList.front(); }, 600));
  auto* boss = dynamic_cast<BossStats*>(wave->enemyList.front().get());
  ASSERT_NE(boss, nullptr);
  ASSERT_TRUE(boss->Skill2);
  const int points = boss->Skill2->transform()->childCount();
  boss->SetName("KingCrab");
  boss->myanimator->SetFloat("SkillType", 1);
  boss->SkillActivation();
  EXPECT_TRUE(boss->Skill2->activeInHierarchy());
  ASSERT_TRUE(engine->RunUntil([&] { return static_cast<int>(wave->enemyList.size()) == 1 + points; }, 600));
  EXPECT_EQ(wave->enemies, 1 + points);
  for (std::size_t i = 1; i < wave->enemyList.size(); ++i) EXPECT_EQ(wave->enemyList[i]->Kind(), "MudCrab");

  // The wave's own start shows the boss's bar within its first second; the fight comes after.
  engine->RunSeconds(1.5);
  boss->GetHit(100000);
  engine->RunSeconds(3.0);
  EXPECT_TRUE(wave->kingdomUnderAttack);
  std::vector<engine::Ref<Character>> crabs = wave->enemyList;
  for (const auto& crab : crabs)
    if (crab) crab->GetHit(100000);
  EXPECT_TRUE(engine->RunUntil([&] { return !wave->kingdomUnderAttack; }, 600));
}

// The first map with the King and a fighting ranger (a shooter of weapon type 2).
class FirstMapArcher : public FirstMapScene {
 protected:
  std::string Slot() const override {
    return R"sql(
      UPDATE Kingdom SET NewGame = 0, Map = 1, NCitizens = 2;
      DELETE FROM Playercitizens WHERE Id > 1;
      INSERT INTO Playercitizens (Id, Name, Level, Race, Kind, HP, MaxHP, Combat, CombatAttitude, WeaponType)
        VALUES (2, 'Bowman', 20, 'Human', 'Ranger', 400, 400, 150, 1, 2);)sql";
  }
};

// The shipped ranger shoots: alerted beside an enemy standing 20 m off, it stays out of reach of a blow,
// its shot takes a real arrow from its own quiver, owned by it, and the arrow's hit wounds the enemy.
TEST_F(FirstMapArcher, AShippedRangersShotLaunchesAnArrowThatHits) {
  EnemyController* wave = hub->enemyControl.get();
  CitizenController* roster = hub->citizControl.get();
  ASSERT_TRUE(wave && roster);
  CitizenStats* ranger = nullptr;
  ASSERT_TRUE(engine->RunUntil([&] { return (ranger = roster->GetCitizenById(2)) != nullptr; }, 600));
  EXPECT_TRUE(ranger->ProjectileWeapon);
  ASSERT_TRUE(ranger->quiver);
  EXPECT_FLOAT_EQ(ranger->unit.baseCombatRange, 40.0f);

  wave->kingdomUnderAttack = true;
  const engine::Vector3 at = ranger->transform()->position() + engine::Vector3{0, 0, 20};
  ASSERT_TRUE(wave->LoadEnemy("Thief", 1, at, true));
  ASSERT_TRUE(engine->RunUntil([&] { return !wave->enemyList.empty() && wave->enemyList.front(); }, 300));
  auto* enemy = dynamic_cast<EnemyStats*>(wave->enemyList.front().get());
  ASSERT_NE(enemy, nullptr);
  enemy->StopAllCoroutines();
  enemy->EnableCombatTree(false);
  if (enemy->agent) enemy->agent->speed = 0.0f;
  enemy->transform()->SetPosition(at);
  enemy->SetHP(10000);

  ranger->Alert();
  ASSERT_TRUE(engine->RunUntil([&] { return ranger->arrow && ranger->arrow->activeInHierarchy(); }, 1800))
      << "the ranger never shot";
  auto* arrow = ranger->arrow->GetComponent<Arrow>();
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(ranger->arrow->transform()->parent(), nullptr) << "the arrow flies free of the figure";
  EXPECT_EQ(arrow->Owner.get(), ranger);
  ASSERT_TRUE(engine->RunUntil([&] { return enemy->HP() < 10000; }, 600)) << "the arrow never hit";
  EXPECT_GT((ranger->transform()->position() - enemy->transform()->position()).magnitude(), 5.0f);
}

}  // namespace
