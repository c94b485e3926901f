/*
 * Checks that effects asked of ParticleManager come from the pool it points at. The fixture gives
 * a pool one effect template, and the first tick makes its copy; requests then switch a copy on,
 * grow the entry, or return null. An effect that has played out switches itself off, which is what
 * makes its copy free for the next request.
 */
#include <vector>

#include "AssetsFixture.h"
#include "engine/assets/Addressables.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleWorld.h"
#include "game/assets/ParticleManager.h"

namespace {

using assets_test::AssetsTest;
using engine::GameObject;

// A manager over a pool that holds the shipped death effect, one copy made at start.
class ParticleManagerTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    rig = MakeRig("Effects");
    auto handle = engine::Addressables::LoadAssetAsync<GameObject>("DeathParticles");
    rig.pool->poolingItems.push_back({handle.WaitForCompletion(), 1});
    manager = GameObject::Create("Particles")->AddComponent<ParticleManager>();
    manager->Particles = rig.pool;
    // The pool makes its copies on this tick, so the entry and the manager's pool are set before
    // it.
    engine->Tick();
  }

  Rig rig{};
  ParticleManager* manager = nullptr;
};

TEST_F(ParticleManagerTest, FreeCopyThenAGrownOneThenNothingFromAFixedPool) {
  GameObject* first = manager->GetParticles("DeathParticles");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, rig.pool->pooledItems[0][0].get());
  EXPECT_TRUE(first->activeInHierarchy());
  GameObject* grown = manager->GetParticles("DeathParticles");
  ASSERT_NE(grown, nullptr);
  EXPECT_NE(grown, first);
  EXPECT_EQ(rig.pool->pooledItems[0].size(), 2u);

  // Exhausted and not growing: nothing now, and the pool loads a copy at the world origin.
  rig.pool->poolExpand = false;
  EXPECT_EQ(manager->GetParticles("DeathParticles"), nullptr);
  EXPECT_EQ(rig.pool->pooledItems[0].size(), 2u);
  // The load started by the failed request finishes within these frames and is stored as a second
  // entry, while the first keeps its two copies.
  engine->RunFrames(2);
  ASSERT_EQ(rig.pool->poolingItems.size(), 2u);
  ASSERT_FALSE(rig.pool->pooledItems[1].empty());
  EXPECT_EQ(rig.pool->pooledItems[1][0]->transform()->position(), engine::Vector3(0, 0, 0));

  EXPECT_EQ(manager->GetParticles("Fireworks"), nullptr);
  manager->Particles = nullptr;
  EXPECT_EQ(manager->GetParticles("DeathParticles"), nullptr);
}

TEST_F(ParticleManagerTest, SecondWaveOfDeathsMakesNoCopyAndNoArray) {
  auto wave = [&] {
    int live = 0;
    std::vector<GameObject*> effects;
    for (int i = 0; i < 20; ++i) {
      GameObject* effect = manager->GetParticles("DeathParticles");
      ASSERT_NE(effect, nullptr);
      effect->transform()->SetPosition({static_cast<float>(i), 2, 0});
      effects.push_back(effect);
    }
    engine->RunSeconds(0.2);
    for (GameObject* effect : effects) live += effect->GetComponent<engine::ParticleSystem>()->particleCount();
    // A sum over the twenty effects: more than 200 particles, so above ten an effect on average.
    EXPECT_GT(live, 20 * 10);
    // The effect switches itself off and goes back to the pool.
    engine->RunSeconds(2.0);
    for (GameObject* effect : effects) EXPECT_FALSE(effect->activeSelf());
  };
  wave();
  // The first wave grew the entry from one copy to twenty. Both counts are taken here so that
  // anything the second wave makes shows up as a difference.
  const std::size_t copies = rig.pool->pooledItems[0].size();
  const std::size_t arrays = engine::ParticleWorld::Current().arraysMade();
  EXPECT_EQ(copies, 20u);
  wave();
  EXPECT_EQ(rig.pool->pooledItems[0].size(), copies);
  EXPECT_EQ(engine::ParticleWorld::Current().arraysMade(), arrays);
}

}  // namespace
