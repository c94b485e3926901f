/*
 * Casts two spells on the loaded first map and checks their effect on units, faith and object
 * pools. Enemy places targets and Cast takes a spell from selection to running; the test then
 * steps the engine and looks at the outcome. Figures and effects can arrive some frames after they
 * are requested, so both helpers tick the engine until they appear, for at most 300 frames. The
 * fireball goes first, and its targets are cleared away before the skeletons are summoned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/behaviour/BehaviourTree.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "game/assets/PoolingSystem.h"
#include "game/citizens/CitizenController.h"
#include "game/combat/EnemyController.h"
#include "game/combat/EnemyStats.h"
#include "game/combat/SpellController.h"
#include "game/kingdom/KingdomController.h"
#include "tests/game/interface/FirstMapScene.h"

namespace {

// The shipped spell book, effects and summons on the first map: a kingdom of the King with faith to spare,
// enemies standing where the test puts them.
class SpellsOnTheFirstMapTest : public FirstMapScene {
 protected:
  std::string Slot() const override {
    // Only citizens with an Id up to 1 are kept, in step with NCitizens = 1; the roster size of 1
    // checked at the end of the test rests on this.
    return "UPDATE Kingdom SET Name = 'Aldmoor', NCitizens = 1, NewGame = 0, Map = 1, Faith = 5000, Food = 500;"
           "DELETE FROM Playercitizens WHERE Id > 1;";
  }
  SpellController* Controller() const { return hub->spellController.get(); }
  static bool InPool(const PoolingSystem* pool, const engine::GameObject* object) {
    // Looks for the very same object by address, not by name, so a separate object with an equal
    // name does not count. A missing pool or object gives false.
    if (!pool || !object) return false;
    for (const auto& copies : pool->pooledItems)
      for (const auto& copy : copies)
        if (copy.get() == object) return true;
    return false;
  }
  // An enemy figure from the roster's pool, standing still at `at` with 200 hit points.
  EnemyStats* Enemy(const engine::Vector3& at) {
    engine::GameObject* figure = nullptr;
    hub->citizControl->CitizenPool->InstantiateAPS("EnemySkeleton", at, engine::Quaternion::identity(),
                                                   [&figure](engine::GameObject* g) { figure = g; });
    for (int frame = 0; frame < 300 && !figure; ++frame) engine->Tick();
    // An EXPECT with a return of its own, because the ASSERT macros return nothing and cannot be
    // used in a function that returns a pointer.
    EXPECT_NE(figure, nullptr) << "no enemy figure came";
    if (!figure) return nullptr;
    auto* unit = figure->GetComponent<EnemyStats>();
    // With its behaviour switched off and its speed at 0, the figure keeps the distance from the
    // blast that the test gave it.
    if (unit->combatBehavoiur) unit->combatBehavoiur->SetEnabled(false);
    if (unit->agent) {
      unit->agent->Warp(at);
      unit->agent->speed = 0.0f;
    }
    // The figure comes from the citizens' pool, so it is marked as an enemy and entered in the
    // enemy list by hand.
    unit->isEnemy = true;
    unit->SetHP(200);
    unit->SetMaxHP(200);
    hub->enemyControl->enemyList.emplace_back(unit);
    return unit;
  }
  engine::Vector3 Ground(float x, float z) const {
    engine::NavMeshHit hit;
    // Takes the height from the navigation mesh, searching up to 5 units around (x, 0, z), so that
    // units and spells are placed on walkable ground.
    EXPECT_TRUE(engine::NavMesh::SamplePosition({x, 0, z}, hit, 5.0f, engine::NavMesh::AllAreas));
    return hit.position;
  }
  void Cast(Spells spell, const engine::Vector3& at) {
    SpellController* spells = Controller();
    // The order matters: the spell is chosen first, then given its place, then launched.
    spells->SelectSpell(static_cast<int>(spell));
    spells->PlaceSpell(at, spells->gameObject());
    spells->LaunchSpell();
    // The effect may still be loading: the spell starts once it has come.
    for (int frame = 0; frame < 300 && !spells->CastingSpell(); ++frame) engine->Tick();
    ASSERT_TRUE(spells->CastingSpell());
  }
  // The active copies of that template in the spell pool.
  int ActiveEffects(const std::string& name) const {
    int n = 0;
    for (const auto& copies : Controller()->SpellPool->pooledItems)
      for (const auto& copy : copies)
        if (copy && copy->name().rfind(name, 0) == 0 && copy->activeSelf()) ++n;
    return n;
  }
};

TEST_F(SpellsOnTheFirstMapTest, FireballBurnsTheEnemiesWithinFourAndSkeletonSquadsComeAndGoFromTheirPools) {
  SpellController* spells = Controller();
  ASSERT_NE(spells, nullptr);
  ASSERT_EQ(spells->SpellBook.size(), 41u) << "the book was loaded with the game";
  EXPECT_EQ(spells->transform()->position(), (engine::Vector3{}));
  const engine::Vector3 centre = Ground(0, -25);
  // The distances from the centre are 1, 2.5 and about 3.54 (the root of 2.5² + 2.5²), all below
  // 4; the fourth enemy stands at 6.
  std::vector<EnemyStats*> inside = {Enemy(centre + engine::Vector3{1, 0, 0}), Enemy(centre + engine::Vector3{0, 0, 2.5f}),
                                     Enemy(centre + engine::Vector3{-2.5f, 0, -2.5f})};
  EnemyStats* outside = Enemy(centre + engine::Vector3{6, 0, 0});
  ASSERT_TRUE(inside[0] && inside[1] && inside[2] && outside);

  // Read before the cast, so the cost of 30 shows up at whatever point of the spell it is taken.
  const int faith = hub->kingdomControl->Faith();
  Cast(Spells::Fireball, centre);
  ASSERT_TRUE(spells->spellParticles);
  EXPECT_EQ(spells->spellParticles->name().rfind("Fireball", 0), 0u) << spells->spellParticles->name();
  EXPECT_TRUE(InPool(spells->SpellPool.get(), spells->spellParticles.get()));
  engine->RunSeconds(1.2);
  // One fireball takes 40 of the 200 hit points, the same at every distance inside the radius.
  for (EnemyStats* enemy : inside) EXPECT_EQ(enemy->HP(), 160);
  EXPECT_EQ(outside->HP(), 200);
  engine->RunSeconds(2.0);
  EXPECT_FALSE(spells->CastingSpell());
  EXPECT_EQ(hub->kingdomControl->Faith(), faith - 30);

  // Hides the fireball's targets and empties the enemy list, so the summons do not start among
  // them.
  for (EnemyStats* enemy : inside) enemy->gameObject()->SetActive(false);
  outside->gameObject()->SetActive(false);
  hub->enemyControl->enemyList.clear();
  Cast(Spells::SkeletonSquad, centre);
  engine->RunSeconds(3.0);
  ASSERT_EQ(spells->SpellSummons.size(), 5u);
  // A copy, because the controller's own list is empty once the spell ends, and the skeletons are
  // still examined after that.
  const auto skeletons = spells->SpellSummons;
  for (const auto& skeleton : skeletons) {
    ASSERT_TRUE(skeleton);
    EXPECT_TRUE(InPool(hub->citizControl->CitizenPool.get(), skeleton.get())) << skeleton->name();
    const engine::Vector3 at = skeleton->transform()->position();
    // The limit holds for each axis, so the area is a square of side 9 around the centre and not a
    // circle.
    EXPECT_LE(std::abs(at.x - centre.x), 4.5f);
    EXPECT_LE(std::abs(at.z - centre.z), 4.5f);
    engine::NavMeshHit hit;
    EXPECT_TRUE(engine::NavMesh::SamplePosition(at, hit, 1.0f, engine::NavMesh::AllAreas));
    auto* unit = skeleton->GetComponent<Character>();
    ASSERT_NE(unit, nullptr);
    EXPECT_FALSE(unit->isEnemy);
    EXPECT_FALSE(unit->Controlable());
  }
  EXPECT_EQ(ActiveEffects("SummonDarkMagic"), 5) << "each skeleton's summon effect";
  // One skeleton is killed early, so the end of the spell has to cope with a dead summon beside
  // four that were not struck here; all five must be inactive afterwards.
  skeletons.front()->GetComponent<Character>()->GetHit(100000);
  engine->RunSeconds(45.0);
  for (const auto& skeleton : skeletons) EXPECT_FALSE(skeleton->activeSelf()) << "dismissed at the end";
  EXPECT_TRUE(spells->SpellSummons.empty());
  EXPECT_EQ(hub->citizControl->citizenList.size(), 1u) << "summons join no list of the roster";
}

}  // namespace
