#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/behaviour/BehaviourTree.h"
#include "engine/behaviour/BehaviourTreeLibrary.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelCatalogue.h"
#include "game/assets/AssetsFixture.h"
#include "game/citizens/CitizenStats.h"
#include "game/combat/EnemyStats.h"
#include "game/combat/EnemyTables.h"
#include "game/combat/Arrow.h"
#include "game/combat/BossStats.h"
#include "game/combat/MountStats.h"

namespace {

using engine::GameObject;

// Every figure the spawning tables can ask for: each draw of each faction and tier followed to its end
// (every value of every draw the tables make), the human scum by index, and the bosses.
std::set<std::string> FiguresTheTablesDraw() {
  std::set<std::string> figures;
  std::function<void(int, int, std::vector<int>)> follow = [&](int faction, int tier, std::vector<int> decided) {
    std::vector<std::pair<int, int>> asked;
    const auto spawn = EnemyTables::Draw(faction, tier, 0, [&](int min, int maxExclusive) {
      asked.emplace_back(min, maxExclusive);
      return asked.size() <= decided.size() ? decided[asked.size() - 1] : min;
    });
    if (asked.size() > decided.size()) {
      const auto [min, maxExclusive] = asked[decided.size()];
      for (int value = min; value < maxExclusive; ++value) {
        auto next = decided;
        next.push_back(value);
        follow(faction, tier, next);
      }
      return;
    }
    if (spawn) figures.insert(EnemyTables::TemplateName(spawn->kind, spawn->enemyTemplate));
  };
  for (int faction = 0; faction < 5; ++faction)
    for (int tier = 1; tier <= 3; ++tier) follow(faction, tier, {});
  for (int index = 0; index < 2; ++index) {
    const auto spawn = EnemyTables::Draw(2, 1, index);
    figures.insert(EnemyTables::TemplateName(spawn->kind, spawn->enemyTemplate));
  }
  return figures;
}

class EnemyFiguresTest : public assets_test::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    const std::string share = THORNVALE_SHARE_DIR;
    engine::ModelCatalogue::SetFolder(share + "/models");
    engine::AnimatorControllerLibrary::SetFolder(share + "/animation");
    engine::BehaviourTreeLibrary::SetFolder(share + "/behaviour");
    // The death effect's sound: the clip folder is the process's, set by the game's set-up or the
    // environment, so without this the effect's clip would be looked for wherever the last test left it.
    engine::AudioSystem::SetClipFolder(share + "/audio");
  }

  // The body is drawn: a mesh of a shipped model, with a palette that paints it.
  static void ExpectVisible(GameObject* object) {
    const auto* mesh = object->GetComponentInChildren<engine::MeshRenderer>(true);
    ASSERT_NE(mesh, nullptr);
    const engine::Model* model = engine::ModelCatalogue::Shipped().FindModel(mesh->model);
    ASSERT_NE(model, nullptr) << mesh->model;
    EXPECT_NE(engine::ModelCatalogue::Shipped().PaletteFor(*model, mesh->palette), nullptr) << mesh->palette;
  }

  // One figure as an invasion takes it: the pool of the roster for plain enemies, the boss spawner's
  // own load for bosses.
  GameObject* Take(Rig& rig, const std::string& name, bool boss) {
    GameObject* figure = nullptr;
    const auto keep = [&figure](GameObject* made) { figure = made; };
    if (boss)
      rig.spawner->Spawn(name, true, {}, engine::Quaternion::identity(), keep);
    else
      rig.pool->InstantiateAPS(name, keep);
    engine->RunFrames(2);
    return figure;
  }
};

// Every figure the tables draw (80 plain enemies and creatures; the 17 bosses) loads from the shipped
// catalogue as a fighting enemy: its own unit, agent, capsule and animator, the combat tree, a weapon
// with a muzzle, the reach of its weapon, a visible body, and for shooters a quiver handing out a flying
// arrow or fireball. No figure the tables draw is a citizen's, and none logs a problem.
TEST_F(EnemyFiguresTest, EveryFigureTheTablesDrawLoadsAsAFightingEnemy) {
  engine::LogCapture log;
  Rig rig = MakeRig("CitizenPool");
  const std::set<std::string> bosses(EnemyTables::Bosses().begin(), EnemyTables::Bosses().end());
  std::set<std::string> names = FiguresTheTablesDraw();
  EXPECT_EQ(names.size(), 64u);
  for (const auto& boss : bosses) EXPECT_FALSE(names.count(boss)) << boss << " is drawn as a plain enemy";
  names.insert(bosses.begin(), bosses.end());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const bool boss = bosses.count(name) > 0;
    GameObject* figure = Take(rig, name, boss);
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->activeInHierarchy());
    auto* unit = figure->GetComponent<EnemyStats>();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(figure->GetComponent<CitizenStats>(), nullptr);
    EXPECT_TRUE(unit->isEnemy);
    EXPECT_EQ(figure->tag(), "Citizen");
    EXPECT_EQ(unit->agent.get(), figure->GetComponent<engine::NavAgent>());
    ASSERT_TRUE(unit->myanimator);
    EXPECT_EQ(unit->myanimator.get(), figure->GetComponent<engine::Animator>());
    EXPECT_EQ(unit->myanimator->controller, boss ? "Boss.json" : "Unit.json");
    // A boss carries its two skill objects, summon points under them, and the four riders their mounts.
    auto* bossUnit = dynamic_cast<BossStats*>(unit);
    EXPECT_EQ(bossUnit != nullptr, boss);
    if (bossUnit) {
      ASSERT_TRUE(bossUnit->Skill1 && bossUnit->Skill2);
      EXPECT_GE(bossUnit->Skill2->transform()->childCount(), 4);
      const bool rider = name == "LichKing" || name == "SlimeKing" || name == "OrcKing" || name == "HumanWarlord";
      engine::Transform* mount = figure->transform()->Find("Mount");
      EXPECT_EQ(mount && mount->GetComponent<MountStats>(), rider);
    }
    EXPECT_NE(figure->GetComponent<engine::CapsuleCollider>(), nullptr);
    ASSERT_TRUE(unit->combatBehavoiur);
    EXPECT_EQ(unit->combatBehavoiur->tree, "UnitCombat.json");
    ASSERT_TRUE(unit->weapon);
    EXPECT_GE(unit->weapon->transform()->childCount(), 1);
    EXPECT_EQ(unit->ProjectileWeapon, unit->WeaponType >= 2);
    EXPECT_FLOAT_EQ(unit->unit.baseCombatRange, boss ? 5.0f : unit->ProjectileWeapon ? 40.0f : 3.5f);
    ExpectVisible(figure);
    if (unit->ProjectileWeapon) {
      ASSERT_TRUE(unit->quiver);
      const std::string shot = unit->WeaponType == 2 ? "Arrow" : "Fireball";
      GameObject* projectile = nullptr;
      unit->quiver->InstantiateAPS(shot, [&projectile](GameObject* made) { projectile = made; });
      engine->RunFrames(2);
      ASSERT_NE(projectile, nullptr) << shot;
      EXPECT_NE(projectile->GetComponent<Arrow>(), nullptr);
      ExpectVisible(projectile);
    }
  }
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "")) << log.Text();
}

// The invasion's auras, death effect and minimap markers load from its pools by the names it asks for;
// the auras and the effect are visible.
TEST_F(EnemyFiguresTest, TheAurasTheDeathEffectAndTheMarkersLoadByTheirNames) {
  engine::LogCapture log;
  Rig auras = MakeRig("EnemyAuras");
  Rig markers = MakeRig("EnemyMarkers");
  for (const char* name : {"EnemyParticles", "EliteEnemyParticles", "BossAura", "DeathParticles"}) {
    SCOPED_TRACE(name);
    GameObject* aura = Take(auras, name, false);
    ASSERT_NE(aura, nullptr);
    ExpectVisible(aura);
  }
  for (const char* name : {"Tracker_Enemy", "Tracker_Enemy_Boss"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(Take(markers, name, false), nullptr);
  }
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "")) << log.Text();
}

}  // namespace
