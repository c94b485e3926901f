/*
 * Drives asset loads and copies through Addressables one engine frame at a time and checks what
 * the AssetStore behind it counts. The fixture builds an engine first and then fills the store
 * that AssetStore::Current() returns; a test asks for a handle, runs frames, and looks at the
 * handle's status, its callbacks and the reference counts. Loads and tracked or untracked copies
 * take references on an address. Releasing them, or destroying a tracked copy, gives the
 * references back, and the asset is unloaded when none is left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Addressables.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Core.h"
#include "engine/core/LogCapture.h"

namespace {

using engine::Addressables;
using engine::AssetStore;
using engine::AsyncOperationHandle;
using engine::AsyncOperationStatus;
using engine::GameObject;

// A fresh engine with two small templates and a sprite registered in its store.
class AddressablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<engine::Engine>();
    // Crate can be reached by its address and by the extra key, which the sharing test uses to
    // load one asset in two ways.
    store().RegisterTemplate("Crate", {{"name", "Crate"}, {"children", {{{"name", "Lid"}}}}}, {"crate-key"});
    store().RegisterTemplate("Barrel", {{"name", "Barrel"}});
    store().RegisterSprite("Iron Sword", {"Iron Sword", "icons/iron_sword.png"});
  }
  void TearDown() override { engine.reset(); }

  static AssetStore& store() { return AssetStore::Current(); }

  // The member has the namespace's name. A name before `::` is looked up among namespaces and
  // types only, so `engine::Engine` still compiles inside the tests.
  std::unique_ptr<engine::Engine> engine;
};

TEST_F(AddressablesTest, CompletesOnALaterFrameNeverInsideTheCall) {
  for (int delay : {1, 3}) {
    SCOPED_TRACE(delay);
    store().SetCompletionDelay(delay);
    int calls = 0;
    auto handle = Addressables::LoadAssetAsync<GameObject>("Crate");
    handle.Completed([&](AsyncOperationHandle<GameObject> done) {
      ++calls;
      EXPECT_EQ(done.Status(), AsyncOperationStatus::Succeeded);
    });
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(handle.IsDone());
    // With a delay of 3 this runs two frames and the load is still open; with a delay of 1 it runs
    // none. The Tick below is then the frame that completes it.
    engine->RunFrames(delay - 1);
    EXPECT_EQ(calls, 0);
    engine->Tick();
    EXPECT_EQ(calls, 1);
    ASSERT_NE(handle.Result(), nullptr);
    EXPECT_EQ(handle.Result()->name(), "Crate");
    EXPECT_TRUE(handle.Result()->isTemplate());

    // A listener added once it is done is not called inside the call either, but in the next frame.
    handle.Completed([&](AsyncOperationHandle<GameObject>) { ++calls; });
    EXPECT_EQ(calls, 1);
    engine->Tick();
    EXPECT_EQ(calls, 2);
    // Gives back the only reference, so the next pass starts a new load with its own delay instead
    // of joining the finished one.
    Addressables::Release(handle);
  }
}

// A routine that waits for a load resumes in the frame the load completes.
class Waiter : public engine::Component {
 public:
  // The handle is taken by value, so the suspended coroutine keeps its own copy. The result is
  // stored only after the wait, so a null `resumedWith` means the routine has not resumed.
  engine::Routine WaitFor(AsyncOperationHandle<GameObject> handle) {
    co_await handle;
    resumedWith = handle.Result();
  }
  GameObject* resumedWith = nullptr;
};

TEST_F(AddressablesTest, RoutineAwaitsAHandle) {
  auto* waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
  auto handle = Addressables::LoadAssetAsync<GameObject>("Barrel");
  waiter->StartCoroutine(waiter->WaitFor(handle));
  EXPECT_EQ(waiter->resumedWith, nullptr);
  // One frame is enough for both steps: the load completes and the routine resumes within the same
  // Tick.
  engine->Tick();
  ASSERT_NE(waiter->resumedWith, nullptr);
  EXPECT_EQ(waiter->resumedWith->name(), "Barrel");
}

TEST_F(AddressablesTest, LoadsOfOneAssetShareOneReferenceCountedOperation) {
  auto byAddress = Addressables::LoadAssetAsync<GameObject>("Crate");
  auto byKey = Addressables::LoadAssetAsync<GameObject>(engine::AssetReference{"crate-key"});
  // The address and the key lead to the same operation, so the handles compare equal. Two requests
  // give two references but, as checked after the Tick, a single load.
  EXPECT_TRUE(byAddress == byKey);
  EXPECT_EQ(store().ReferenceCount("Crate"), 2);
  engine->Tick();
  EXPECT_EQ(store().LoadCount("Crate"), 1);
  // Kept from before the releases, because the handles give no result once they are invalid.
  GameObject* first = byAddress.Result();

  Addressables::Release(byAddress);
  // The count went from 2 to 1, so the other handle and the asset both stay.
  EXPECT_TRUE(byKey.IsValid());
  EXPECT_TRUE(store().IsLoaded("Crate"));
  Addressables::Release(byKey);
  EXPECT_FALSE(byKey.IsValid());
  EXPECT_EQ(byKey.Status(), AsyncOperationStatus::None);
  EXPECT_FALSE(store().IsLoaded("Crate"));
  // Once given back, more releases of the same handle change nothing.
  Addressables::Release(byKey);
  // A default handle refers to no operation, and releasing it must leave the total at 0.
  Addressables::Release(AsyncOperationHandle<GameObject>());
  EXPECT_EQ(store().TotalReferenceCount(), 0);

  // The unloaded template goes at the end of the frame; a new load reads it again.
  engine::Ref<GameObject> unloaded(first);
  // Asked for before the frame ends, while the old template still awaits its removal. The new load
  // must not take up that object: the old Ref turns empty in the Tick and the load count rises to
  // 2.
  auto again = Addressables::LoadAssetAsync<GameObject>("Crate");
  EXPECT_FALSE(again == byKey);
  engine->Tick();
  EXPECT_FALSE(unloaded);
  EXPECT_EQ(store().LoadCount("Crate"), 2);
  EXPECT_NE(again.Result(), nullptr);
}

TEST_F(AddressablesTest, FailedLoadLogsTheAddressAndHoldsNothing) {
  struct Case {
    const char* what;
    // A function rather than a handle, so the request is made inside the loop, once the log
    // capture is in place.
    std::function<AsyncOperationHandle<GameObject>()> load;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"unknown address", [] { return Addressables::LoadAssetAsync<GameObject>("Catapult"); },
       "\"Catapult\""},
      {"a sprite asked for as a template",
       [] { return Addressables::LoadAssetAsync<GameObject>("Iron Sword"); }, "\"Iron Sword\""},
      {"a copy of an unknown address", [] { return Addressables::InstantiateAsync("Catapult"); },
       "\"Catapult\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::LogCapture log;
    auto handle = c.load();
    AsyncOperationStatus reported = AsyncOperationStatus::None;
    handle.Completed([&](AsyncOperationHandle<GameObject> done) { reported = done.Status(); });
    engine->Tick();
    EXPECT_EQ(reported, AsyncOperationStatus::Failed);
    EXPECT_EQ(handle.Result(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << log.Text();
    // Nothing was released here: a failed load or copy keeps no reference, so the caller owes
    // none.
    EXPECT_EQ(store().TotalReferenceCount(), 0);
    EXPECT_EQ(store().trackedInstanceCount(), 0);
  }
}

TEST_F(AddressablesTest, SpritesLoadByAddress) {
  auto sprite = Addressables::LoadAssetAsync<engine::Sprite>("Iron Sword");
  engine->Tick();
  ASSERT_EQ(sprite.Status(), AsyncOperationStatus::Succeeded);
  EXPECT_EQ(sprite.Result()->texturePath, "icons/iron_sword.png");
}

TEST_F(AddressablesTest, EachCopyHoldsOneReferenceUntilReleasedOrDestroyed) {
  const engine::Vector3 at{4, 0, 2};
  auto tracked = Addressables::InstantiateAsync("Crate", at, engine::Quaternion::identity());
  auto alsoTracked = Addressables::InstantiateAsync("Crate");
  // No parent, and false as the last argument leaves the copy untracked: destroying it or calling
  // ReleaseInstance is not how its reference comes back.
  auto untracked = Addressables::InstantiateAsync("Crate", nullptr, false);
  engine->Tick();
  GameObject* copy = tracked.Result();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Crate(Clone)");
  EXPECT_FALSE(copy->isTemplate());
  EXPECT_EQ(copy->transform()->position(), at);
  // Three copies come from one load of the template, yet each holds its own reference.
  EXPECT_EQ(store().LoadCount("Crate"), 1);
  EXPECT_EQ(store().ReferenceCount("Crate"), 3);

  // Destroyed without a release: its reference comes back at the end of that frame.
  engine::Destroy(copy);
  engine->Tick();
  EXPECT_EQ(store().ReferenceCount("Crate"), 2);

  // Released: destroyed and given back.
  engine::Ref<GameObject> second(alsoTracked.Result());
  EXPECT_TRUE(Addressables::ReleaseInstance(second.get()));
  // The reference is back at once, 2 to 1, while the object itself is only sure to be gone after
  // the next Tick.
  EXPECT_EQ(store().ReferenceCount("Crate"), 1);
  engine->Tick();
  EXPECT_FALSE(second);

  // An untracked copy is not the store's to release; its reference goes back through the load.
  EXPECT_FALSE(Addressables::ReleaseInstance(untracked.Result()));
  EXPECT_NE(untracked.Result(), nullptr);
  auto load = Addressables::LoadAssetAsync<GameObject>("Crate");
  // The untracked copy's reference plus this load make 2. The two releases below take both away, 2
  // to 0, and the template is unloaded.
  EXPECT_EQ(store().ReferenceCount("Crate"), 2);
  Addressables::Release(load);
  Addressables::Release(load);
  EXPECT_FALSE(store().IsLoaded("Crate"));
}

TEST_F(AddressablesTest, WaitForCompletionMakesTheCopyInsideTheCall) {
  GameObject* parent = GameObject::Create("Pool");
  parent->transform()->SetPosition({10, 0, 0});
  auto handle = Addressables::InstantiateAsync("Barrel", {1, 0, 0}, engine::Quaternion::identity(),
                                               parent->transform());
  // No frame has run since the request; the call itself finishes the load and makes the copy.
  GameObject* copy = handle.WaitForCompletion();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
  // The position is in world space: taken as local to the parent at x = 10, it would put the copy
  // at x = 11.
  EXPECT_EQ(copy->transform()->position(), engine::Vector3(1, 0, 0));
  int calls = 0;
  handle.Completed([&](AsyncOperationHandle<GameObject>) { ++calls; });
  engine->RunFrames(2);
  // Two frames run, but a listener added after completion is called once, not once a frame.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(store().pendingCount(), 0);
}

}  // namespace
