/*
 * Checks the life of pooled copies: made inactive when the pool starts, handed out by name, given
 * back and handed out again. poolingItems and pooledItems run in parallel, entry i of one holding
 * the template and amount for the copies in entry i of the other. A request takes a free copy,
 * else grows an entry, else goes through the spawner, in which case it returns null and the copy
 * arrives some frames later through the callback. A copy counts as free when it is not active in
 * the hierarchy, so switching it off is enough to return it.
 */
#include <string>
#include <vector>

#include "AssetsFixture.h"
#include "game/assets/NotifyOnDestroy.h"
#include "game/assets/PoolingSystemExtensions.h"

namespace {

using assets_test::AssetsTest;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

class PoolingSystemTest : public AssetsTest {
 protected:
  // A pool whose scene entries are the given templates (with their amounts), started.
  Rig StartedRig(std::vector<std::pair<const char*, int>> entries, int defaultAmount = 10) {
    Rig rig = MakeRig();
    rig.pool->defaultPoolAmount = defaultAmount;
    for (const auto& [address, amount] : entries) {
      auto handle = engine::Addressables::LoadAssetAsync<GameObject>(address);
      rig.pool->poolingItems.push_back({handle.WaitForCompletion(), amount});
    }
    // Entries and default amount have to be in place before this tick, which is when the pool
    // makes its copies.
    engine->Tick();
    return rig;
  }
};

TEST_F(PoolingSystemTest, StartMakesTheEntryAmountOrTheDefaultOfInactiveCopies) {
  struct Case {
    int amount;
    int defaultAmount;
    std::size_t made;
  };
  // An amount of zero or less means the default: 0 gives 10 and -1 gives 4, while 3 gives 3
  // whatever the default.
  for (const Case& c : {Case{0, 10, 10}, Case{3, 10, 3}, Case{-1, 4, 4}, Case{1, 10, 1}}) {
    SCOPED_TRACE(c.amount);
    Rig rig = StartedRig({{"Crate", c.amount}}, c.defaultAmount);
    ASSERT_EQ(rig.pool->pooledItems.size(), 1u);
    const auto& copies = rig.pool->pooledItems[0];
    ASSERT_EQ(copies.size(), c.made);
    for (const auto& copy : copies) {
      EXPECT_FALSE(copy->activeSelf());
      EXPECT_EQ(copy->transform()->parent(), rig.object->transform());
    }
    EXPECT_EQ(PoolingSystem::Instance.get(), rig.pool);
    // Each case builds its own pool, so the old one is destroyed, and a tick run, before the next
    // pool takes its place as Instance.
    engine::Destroy(rig.object);
    engine->Tick();
  }
}

TEST_F(PoolingSystemTest, AllCopiesInUseGrowsTheEntryByOneWhenAllowed) {
  Rig rig = StartedRig({{"Crate", 0}});
  std::vector<GameObject*> taken;
  // Amount 0 makes the default ten copies, so requests 0 to 9 take those and the eleventh,
  // taken[10], has to be a new one.
  for (int i = 0; i < 11; ++i) taken.push_back(rig.pool->InstantiateAPS("Crate"));
  ASSERT_NE(taken[10], nullptr);
  EXPECT_EQ(taken[10], rig.pool->pooledItems[0][10].get());
  EXPECT_TRUE(taken[10]->activeInHierarchy());
  EXPECT_EQ(rig.pool->pooledItems[0].size(), 11u);
  // Growth adds to the list of copies and leaves the configured amount as it was.
  EXPECT_EQ(rig.pool->poolingItems[0].amount, 0);
  // Returned copies are reused before any new one is made.
  rig.pool->DestroyAPS(taken[4]);
  EXPECT_EQ(rig.pool->InstantiateAPS("Crate"), taken[4]);
  EXPECT_EQ(rig.pool->pooledItems[0].size(), 11u);
}

TEST_F(PoolingSystemTest, WithoutGrowthTheExhaustedEntryGoesToTheSpawner) {
  Rig rig = StartedRig({{"Crate", 2}});
  rig.pool->poolExpand = false;
  ASSERT_NE(rig.pool->InstantiateAPS("Crate"), nullptr);
  ASSERT_NE(rig.pool->InstantiateAPS("Crate"), nullptr);
  GameObject* late = nullptr;
  // Both copies are active and growth is off, so the answer comes later: null now, the copy
  // through the callback.
  EXPECT_EQ(rig.pool->InstantiateAPS("Crate", [&](GameObject* c) { late = c; }), nullptr);
  EXPECT_EQ(late, nullptr);
  engine->RunFrames(2);
  ASSERT_NE(late, nullptr);
  // The copy forms a second entry of the same name; given back, it is taken again rather than a
  // further copy loaded.
  ASSERT_EQ(rig.pool->poolingItems.size(), 2u);
  EXPECT_EQ(rig.pool->poolingItems[1].prefab->name(), "Crate");
  EXPECT_EQ(rig.pool->pooledItems[1][0].get(), late);
  late->SetActive(false);
  EXPECT_EQ(rig.pool->GetPooledItem("Crate"), late);
  late->SetActive(true);
  EXPECT_EQ(rig.pool->GetPooledItem("Crate"), nullptr);
}

TEST_F(PoolingSystemTest, PositionedRequestsSetRotationOnlyWhenNotIdentity) {
  Rig rig = StartedRig({{"Crate", 1}});
  GameObject* copy = rig.pool->pooledItems[0][0].get();
  const Quaternion turned = Quaternion::Euler(0, 90, 0);
  // A rotation left on the copy beforehand shows whether a request touches it: identity counts as
  // no rotation given.
  copy->transform()->SetRotation(turned);

  EXPECT_EQ(rig.pool->InstantiateAPS("Crate", {1, 2, 3}, Quaternion::identity()), copy);
  EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(copy->transform()->rotation(), turned);
  copy->SetActive(false);

  const Quaternion other = Quaternion::Euler(0, 30, 0);
  EXPECT_EQ(rig.pool->InstantiateAPS("Crate", {4, 0, 0}, other), copy);
  EXPECT_EQ(copy->transform()->rotation(), other);
  copy->SetActive(false);

  // Under a parent: the world position just set stays.
  GameObject* holder = GameObject::Create("Holder");
  holder->transform()->SetPosition({100, 0, 0});
  // The holder stands at x = 100, so the copy must end with a local x of -95 for its world
  // position to stay at 5.
  EXPECT_EQ(rig.pool->InstantiateAPS("Crate", {5, 0, 0}, Quaternion::identity(), holder->transform()), copy);
  EXPECT_EQ(copy->transform()->parent(), holder->transform());
  EXPECT_EQ(copy->transform()->position(), Vector3(5, 0, 0));
  EXPECT_TRUE(copy->activeInHierarchy());
}

TEST_F(PoolingSystemTest, UnknownNameIsAnsweredThroughTheCallbackThenAtOnce) {
  Rig rig = StartedRig({});
  GameObject* arrived = nullptr;
  EXPECT_EQ(rig.pool->InstantiateAPS("Farmer", {7, 0, 0}, Quaternion::identity(),
                                     [&](GameObject* c) { arrived = c; }),
            nullptr);
  EXPECT_EQ(arrived, nullptr);
  engine->RunFrames(2);
  ASSERT_NE(arrived, nullptr);
  EXPECT_EQ(arrived->transform()->position(), Vector3(7, 0, 0));
  ASSERT_EQ(rig.pool->poolingItems.size(), 1u);
  EXPECT_EQ(rig.pool->pooledItems[0][0].get(), arrived);

  // The spawner's copy is in use, so the next request grows the new entry, at once.
  GameObject* next = rig.pool->InstantiateAPS("Farmer");
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, arrived);
  EXPECT_EQ(store().LoadCount("Farmer"), 1);

  // A pool whose copies stay outside it: the copy is marked to give its reference back.
  rig.pool->SpawnedItemsGoToPool = false;
  GameObject* outside = nullptr;
  EXPECT_EQ(rig.pool->InstantiateAPS("wood", [&](GameObject* c) { outside = c; }), nullptr);
  engine->RunFrames(2);
  ASSERT_NE(outside, nullptr);
  EXPECT_NE(outside->GetComponent<NotifyOnDestroy>(), nullptr);
  // Still the single Farmer entry, as the wood copy was not taken into the pool.
  EXPECT_EQ(rig.pool->poolingItems.size(), 1u);

  // Without a spawner an unknown name brings nothing, and nobody is called.
  rig.pool->assetSpawner = nullptr;
  int calls = 0;
  EXPECT_EQ(rig.pool->InstantiateAPS("Barn", [&](GameObject*) { ++calls; }), nullptr);
  engine->RunFrames(2);
  EXPECT_EQ(calls, 0);
}

TEST_F(PoolingSystemTest, CopyUnderAnInactiveParentIsFreeAgain) {
  Rig rig = StartedRig({{"Crate", 1}});
  GameObject* copy = rig.pool->InstantiateAPS("Crate");
  GameObject* shelf = GameObject::Create("Shelf");
  copy->transform()->SetParent(shelf->transform());
  shelf->SetActive(false);
  // The copy's own switch is still on; only the shelf above it is off, which already makes the
  // copy free.
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_EQ(rig.pool->InstantiateAPS("Crate"), copy);
  // It is handed out still sitting under the inactive shelf, since a request without a parent does
  // not move it.
  EXPECT_EQ(copy->transform()->parent(), shelf->transform());

  // Giving it back through the helper on the object frees it the same way.
  copy->transform()->SetParent(rig.object->transform());
  ASSERT_TRUE(copy->activeInHierarchy());
  PoolingSystemExtensions::DestroyAPS(copy);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(rig.pool->InstantiateAPS("Crate"), copy);
  EXPECT_EQ(rig.pool->pooledItems[0].size(), 1u);
}

TEST_F(PoolingSystemTest, CopiesOfATemplateAskedForTwiceBeforeItsLoadAreTakenAgainBeforeAnyGrowth) {
  Rig rig = StartedRig({});
  std::vector<GameObject*> arrived;
  // None of the three requests finds an entry, as no load has finished, so each starts one of its
  // own.
  for (int i = 0; i < 3; ++i)
    rig.pool->InstantiateAPS("Farmer", [&](GameObject* c) { arrived.push_back(c); });
  engine->RunFrames(2);
  ASSERT_EQ(arrived.size(), 3u);
  ASSERT_EQ(rig.pool->poolingItems.size(), 3u) << "each load arrived as an entry of its own";

  // All three given back: three requests take those three, and make none.
  for (GameObject* c : arrived) c->SetActive(false);
  std::vector<GameObject*> again;
  for (int i = 0; i < 3; ++i) again.push_back(rig.pool->InstantiateAPS("Farmer"));
  // The order matches as well: entries of the same name are searched in the order they arrived.
  EXPECT_EQ(again, arrived);
  int copies = 0;
  for (const auto& list : rig.pool->pooledItems) copies += static_cast<int>(list.size());
  EXPECT_EQ(copies, 3);
  // All in use: the first entry grows.
  EXPECT_NE(rig.pool->InstantiateAPS("Farmer"), nullptr);
  EXPECT_EQ(rig.pool->pooledItems[0].size(), 2u);
}

}  // namespace
