/*
 * Checks how spawned assets are loaded, shared and given back, mostly by counting references in
 * the asset store. The spawner loads by address or by reference and caches load handles by name; a
 * copy goes either into the pool or out on its own, where its destruction returns its reference.
 * Requests are mostly answered through callbacks while the engine runs frames, so a test asks,
 * runs frames and then looks at answers and counts. The exception is a template the pool already
 * holds, which is answered at once. The last test ends the scene and expects the total count at
 * zero.
 */
#include <functional>
#include <string>
#include <vector>

#include "AssetsFixture.h"
#include "engine/assets/Addressables.h"
#include "engine/core/LogCapture.h"
#include "game/assets/NotifyOnDestroy.h"
#include "game/assets/UnloadAssetOnDestroy.h"

namespace {

using assets_test::AssetsTest;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

using AssetSpawnerTest = AssetsTest;

TEST_F(AssetSpawnerTest, TwoSpawnsOfOneAddressInOneFrameShareOneCacheEntry) {
  Rig rig = MakeRig();
  std::vector<GameObject*> copies;
  const auto keep = [&](GameObject* copy) { copies.push_back(copy); };
  rig.spawner->Spawn("Crate", true, {1, 0, 0}, Quaternion::identity(), keep);
  rig.spawner->Spawn("Crate", true, {2, 0, 0}, Quaternion::identity(), keep);
  // The callbacks run in later frames, not inside Spawn. Both requests are therefore open at once,
  // with no finished load for the second to reuse.
  EXPECT_TRUE(copies.empty());
  engine->RunFrames(2);
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_NE(copies[0], copies[1]);
  EXPECT_EQ(copies[1]->transform()->position(), Vector3(2, 0, 0));
  EXPECT_EQ(rig.spawner->_asyncOperationHandles.size(), 1u);
  EXPECT_EQ(store().LoadCount("Crate"), 1);
  // The cache's reference and one per copy: the second load gave its own back.
  EXPECT_EQ(store().ReferenceCount("Crate"), 3);
}

TEST_F(AssetSpawnerTest, DestroyedCopyGivesItsReferenceBackAndTheCachedHandleServesTheNextSpawn) {
  Rig rig = MakeRig();
  GameObject* first = nullptr;
  rig.spawner->Spawn("Crate", true, Vector3::zero(), Quaternion::identity(),
                     [&](GameObject* c) { first = c; });
  engine->RunFrames(2);
  ASSERT_NE(first, nullptr);
  const auto cached = rig.spawner->_asyncOperationHandles.at("Crate");
  auto* notify = first->GetComponent<NotifyOnDestroy>();
  ASSERT_NE(notify, nullptr);
  EXPECT_TRUE(notify->asyncAdressable == cached);
  // A spawn by address leaves this empty; a spawn by reference fills in the template's name.
  EXPECT_FALSE(notify->AssetReference().has_value());
  EXPECT_TRUE(first->activeInHierarchy());
  EXPECT_EQ(store().ReferenceCount("Crate"), 2);

  // The count is read after a tick, when the destruction has taken effect: two references, the
  // cache's and the copy's, become one. The cache's keeps the asset loaded for the next spawn.
  engine::Destroy(first);
  engine->Tick();
  EXPECT_EQ(store().ReferenceCount("Crate"), 1);
  ASSERT_TRUE(cached.IsValid());

  GameObject* second = nullptr;
  rig.spawner->Spawn("Crate", true, Vector3::zero(), Quaternion::identity(),
                     [&](GameObject* c) { second = c; });
  engine->RunFrames(2);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(rig.spawner->_asyncOperationHandles.at("Crate") == cached);
  EXPECT_EQ(store().LoadCount("Crate"), 1);
  EXPECT_EQ(store().ReferenceCount("Crate"), 2);
}

TEST_F(AssetSpawnerTest, PooledSpawnAddsAnEntryOfOneAndLeavesTheTemplateInactive) {
  Rig rig = MakeRig();
  engine->Tick();  // the pool starts
  GameObject* copy = nullptr;
  rig.spawner->Spawn("Crate", false, {0, 0, 5}, Quaternion::identity(), [&](GameObject* c) { copy = c; });
  engine->RunFrames(2);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(rig.pool->poolingItems.size(), 1u);
  const auto& entry = rig.pool->poolingItems[0];
  EXPECT_EQ(entry.amount, 1);
  EXPECT_EQ(entry.prefab->name(), "Crate");
  EXPECT_FALSE(entry.prefab->activeSelf());
  // poolingItems and pooledItems go together by index: entry 0 describes the template, list 0
  // holds its copies.
  ASSERT_EQ(rig.pool->pooledItems[0].size(), 1u);
  EXPECT_EQ(rig.pool->pooledItems[0][0].get(), copy);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(copy->GetComponent<NotifyOnDestroy>(), nullptr);
  EXPECT_TRUE(rig.pool->newPoolinItem.prefab == entry.prefab);
}

// The pool set on the spawner, not the one beside it, receives the template and the copy.
TEST_F(AssetSpawnerTest, ThePoolSetOnTheSpawnerTakesThePooledCopy) {
  Rig rig = MakeRig();
  auto* elsewhere = GameObject::Create("OtherPools")->AddComponent<PoolingSystem>();
  // Both pools exist in the scene, so the empty list in the rig's own pool below shows that this
  // choice was followed and not merely that some pool was found.
  rig.spawner->instancePool = elsewhere;
  engine->Tick();
  rig.spawner->Spawn("Crate", false, Vector3::zero(), Quaternion::identity());
  engine->RunFrames(2);
  EXPECT_TRUE(rig.pool->poolingItems.empty());
  ASSERT_EQ(elsewhere->poolingItems.size(), 1u);
  EXPECT_EQ(elsewhere->poolingItems[0].prefab->name(), "Crate");
  ASSERT_EQ(elsewhere->pooledItems[0].size(), 1u);
}

// A failed request is answered once, with nothing, so a caller counting answers never stalls.
TEST_F(AssetSpawnerTest, FailedLoadAnswersWithNothingAndLeavesNoEntry) {
  const std::vector<std::pair<const char*, std::function<void(AssetSpawner&, AssetSpawner::ObjectCallback)>>>
      requests = {
          {"spawn outside the pool",
           [](AssetSpawner& s, auto cb) {
             s.Spawn("Catapult", true, Vector3::zero(), Quaternion::identity(), cb);
           }},
          {"spawn into the pool",
           [](AssetSpawner& s, auto cb) {
             s.Spawn("Catapult", false, Vector3::zero(), Quaternion::identity(), cb);
           }},
          {"template only", [](AssetSpawner& s, auto cb) { s.JustLoadAssetGameObject("Catapult", cb); }},
          {"by reference",
           [](AssetSpawner& s, auto cb) {
             s.LoadAsset(engine::AssetReference{"Catapult"}, true, Vector3::zero(), Quaternion::identity(),
                         cb);
           }},
      };
  // One rig serves all four requests, so anything a failed one left in the cache or the pool would
  // also fail those after it.
  Rig rig = MakeRig();
  engine->Tick();
  for (const auto& [what, request] : requests) {
    SCOPED_TRACE(what);
    // New for each request, so an error logged by an earlier one cannot satisfy the check below.
    engine::LogCapture log;
    std::vector<GameObject*> answers;
    request(*rig.spawner, [&](GameObject* answer) { answers.push_back(answer); });
    engine->RunFrames(3);
    // Exactly one null: an empty list would mean that no answer came, two entries that it came
    // twice.
    EXPECT_EQ(answers, std::vector<GameObject*>{nullptr});
    EXPECT_TRUE(rig.spawner->_asyncOperationHandles.empty());
    EXPECT_TRUE(rig.pool->poolingItems.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Catapult\"")) << log.Text();
  }
}

TEST_F(AssetSpawnerTest, TemplateOnlyLoadsOnceAndIsAnsweredFromThePoolAfterwards) {
  Rig rig = MakeRig();
  // Position 1 is the reference that leads to the Crate asset; the name passed beside it is the
  // key the cache uses.
  rig.spawner->_assetReferences = {{"Barn"}, {"crate-key"}};
  engine->Tick();
  std::vector<GameObject*> answers;
  const auto keep = [&](GameObject* t) { answers.push_back(t); };

  // The handle is in the cache when the call returns, though the load still runs; the repeated
  // request below gets the same one.
  const auto first = rig.spawner->JustLoadAssetGameObject(1, "Crate", keep);
  EXPECT_TRUE(rig.spawner->_asyncOperationHandles.at("Crate") == first);
  // Asked again while the first load runs: no second load, answered together with the first.
  const auto whileLoading = rig.spawner->JustLoadAssetGameObject(1, "Crate", keep);
  EXPECT_TRUE(whileLoading == first);
  EXPECT_TRUE(answers.empty());
  engine->Tick();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_TRUE(answers[0]->isTemplate());
  EXPECT_EQ(answers[1], answers[0]);
  ASSERT_EQ(rig.pool->poolingItems.size(), 1u);
  // Only a template was asked for, so the entry has amount 0 and no copies, where a pooled spawn
  // gives 1.
  EXPECT_EQ(rig.pool->poolingItems[0].amount, 0);
  EXPECT_TRUE(rig.pool->pooledItems[0].empty());

  // Once the pool holds it: answered before the call returns, and nothing is loaded.
  const auto later = rig.spawner->JustLoadAssetGameObject(1, "Crate", keep);
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[2], answers[0]);
  EXPECT_TRUE(later == first);
  EXPECT_EQ(store().LoadCount("Crate"), 1);
  // Three answers but one reference, the cache's: a template handed out takes none of its own.
  EXPECT_EQ(store().ReferenceCount("Crate"), 1);

  // Two references mean positions 0 and 1. Position 2 throws, and the failed call must leave no
  // cache entry for Tower.
  EXPECT_THROW(rig.spawner->JustLoadAssetGameObject(2, "Tower", keep), std::out_of_range);
  EXPECT_EQ(rig.spawner->_asyncOperationHandles.count("Tower"), 0u);
}

TEST_F(AssetSpawnerTest, SpriteCallbackGetsTheSpriteOrNothing) {
  store().RegisterSprite("Iron Sword", {"Iron Sword", "icons/iron_sword.png"});
  Rig rig = MakeRig();
  std::vector<engine::Sprite*> got;
  rig.spawner->JustLoadAssetSprite("Iron Sword", [&](engine::Sprite* s) { got.push_back(s); });
  rig.spawner->JustLoadAssetSprite("Wooden Spoon", [&](engine::Sprite* s) { got.push_back(s); });
  // Capturing after the requests is early enough, since the failure is logged when the load ends
  // in the tick.
  engine::LogCapture log;
  engine->Tick();
  ASSERT_EQ(got.size(), 2u);
  ASSERT_NE(got[0], nullptr);
  EXPECT_EQ(got[0]->name, "Iron Sword");
  EXPECT_EQ(got[1], nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Wooden Spoon\""));
}

TEST_F(AssetSpawnerTest, CopiesSpawnedByReferenceTakeThemselvesOutWhenDestroyed) {
  Rig rig = MakeRig();
  engine->Tick();
  GameObject* outside = nullptr;
  GameObject* pooled = nullptr;
  // Asked for by the key "crate-key", yet listed below under "Crate", the template's name.
  rig.spawner->LoadAsset(engine::AssetReference{"crate-key"}, true, {3, 0, 0}, Quaternion::identity(),
                         [&](GameObject* c) { outside = c; });
  rig.spawner->LoadAsset(engine::AssetReference{"crate-key"}, false, {4, 0, 0}, Quaternion::identity(),
                         [&](GameObject* c) { pooled = c; });
  engine->RunFrames(2);
  ASSERT_NE(outside, nullptr);
  ASSERT_NE(pooled, nullptr);
  // Into the pool: made at once under the pool's object, as a new entry.
  EXPECT_EQ(pooled->transform()->parent(), rig.object->transform());
  ASSERT_EQ(rig.pool->poolingItems.size(), 1u);
  EXPECT_EQ(rig.pool->pooledItems[0][0].get(), pooled);
  // Outside: listed under its template's name and named on its NotifyOnDestroy.
  ASSERT_EQ(rig.spawner->_spawnedPrefabs["Crate"].size(), 1u);
  EXPECT_EQ(outside->GetComponent<NotifyOnDestroy>()->AssetReference().value_or(""), "Crate");
  EXPECT_TRUE(outside->activeInHierarchy());

  const int before = store().trackedInstanceCount();
  engine::Destroy(outside);
  engine->Tick();
  // Indexing creates a missing entry, so this holds whether the spawner drops the name or just
  // empties its list.
  EXPECT_TRUE(rig.spawner->_spawnedPrefabs["Crate"].empty());
  EXPECT_EQ(store().trackedInstanceCount(), before - 1);
}

TEST_F(AssetSpawnerTest, UnloadAssetOnDestroyGivesBackTheHandleItCarriesOrItsObject) {
  // The preview template carries its own load handle; a copy made from it carries the same one.
  auto preview = engine::Addressables::LoadAssetAsync<GameObject>("Crate");
  GameObject* original = preview.WaitForCompletion();
  original->AddComponent<UnloadAssetOnDestroy>()->assetReferenceAsyncHandle = preview;
  // A second load keeps the asset in the store once the copy has given back the first one's
  // reference. The count is 1 with preview, 2 with held, 1 after the copy is destroyed and 0 after
  // the release at the end. Instantiate itself adds none.
  auto held = engine::Addressables::LoadAssetAsync<GameObject>("Crate");
  GameObject* copy = engine::Instantiate(original);
  ASSERT_TRUE(copy->GetComponent<UnloadAssetOnDestroy>()->assetReferenceAsyncHandle == preview);
  EXPECT_EQ(store().ReferenceCount("Crate"), 2);
  engine::Destroy(copy);
  engine->Tick();
  EXPECT_EQ(store().ReferenceCount("Crate"), 1);

  // Without a valid handle it releases its own object, once, as a tracked copy.
  auto made = engine::Addressables::InstantiateAsync("wood");
  engine->Tick();
  ASSERT_NE(made.Result(), nullptr);
  EXPECT_EQ(store().ReferenceCount("wood"), 1);
  made.Result()->AddComponent<UnloadAssetOnDestroy>();
  engine::Destroy(made.Result());
  engine->RunFrames(2);
  EXPECT_FALSE(store().IsLoaded("wood"));
  EXPECT_EQ(store().trackedInstanceCount(), 0);
  engine::Addressables::Release(held);
  EXPECT_EQ(store().TotalReferenceCount(), 0);
}

TEST_F(AssetSpawnerTest, EndOfTheSceneGivesBackEverythingItsSpawnersLoaded) {
  engine::SceneManager::AddToBuildSettings({"Camp", "", [](engine::Scene) {
                                              // The rig is built inside the scene's own setup so
                                              // that it belongs to Camp and goes with it. The
                                              // local variable ends with the lambda, so the test
                                              // finds the pool and the spawner by type later.
                                              Rig rig = MakeRig();
                                              rig.spawner->_assetReferences = {{"House"}};
                                            }});
  engine::SceneManager::AddToBuildSettings({"Empty", "", [](engine::Scene) {}});
  engine::SceneManager::LoadScene("Camp");
  engine->RunFrames(2);
  auto* pool = engine::FindObjectOfType<PoolingSystem>();
  auto* spawner = engine::FindObjectOfType<AssetSpawner>();
  ASSERT_NE(pool, nullptr);
  int arrived = 0;
  const auto count = [&](GameObject*) { ++arrived; };
  // Four routes to a loaded asset: a copy outside the pool, a pooled copy, a request made straight
  // to the pool and a template alone.
  spawner->Spawn("Crate", true, Vector3::zero(), Quaternion::identity(), count);
  spawner->Spawn("Farmer", false, Vector3::zero(), Quaternion::identity(), count);
  pool->InstantiateAPS("wood", count);
  spawner->JustLoadAssetGameObject(0, "House", count);
  engine->RunFrames(3);
  ASSERT_EQ(arrived, 4);
  // Without this, the zero below would also pass if nothing had been loaded.
  EXPECT_GT(store().TotalReferenceCount(), 0);

  engine::SceneManager::LoadScene("Empty");
  engine->RunFrames(2);
  EXPECT_EQ(store().TotalReferenceCount(), 0);
  for (const char* address : {"Crate", "Farmer", "wood", "House"})
    EXPECT_FALSE(store().IsLoaded(address)) << address;
}

}  // namespace
