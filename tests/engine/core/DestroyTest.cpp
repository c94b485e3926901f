/*
 * Checks when destroyed objects and components really go, which callbacks they get on the way, and
 * what handles to them read afterwards. Destroy only marks its target; the removal happens at the
 * end of a frame, so the tests call it, run frames and then look at the recorders' shared journal.
 * Shutting the engine down gives the same callbacks without a frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace engine;
using engine_test::EngineTest;
using engine_test::Filter;
using engine_test::Recorder;
using ::testing::ElementsAre;

namespace {

using Destroying = EngineTest;

TEST_F(Destroying, DestroyWaitsForTheEndOfTheFrameThenEveryHandleReadsEmpty) {
  auto* parent = engine_test::MakeRecorder("Parent");
  auto* child = engine_test::MakeRecorder("Child", parent->transform());
  Ref<GameObject> parentRef = parent->gameObject();
  Ref<Recorder> childRef = child;
  Ref<Transform> childTransform = child->transform();
  // Gets Awake, OnEnable and Start out of the way, so that the journal below holds a single frame.
  engine->RunFrames(1);
  Recorder::Journal().clear();

  // Calls Destroy from inside a frame and looks the objects up straight afterwards, before the
  // removal.
  class Killer : public Component {
   public:
    GameObject* target = nullptr;
    bool foundAfterDestroy = false;
    void Update() override {
      if (!target) return;
      Destroy(target);
      foundAfterDestroy =
          GameObject::Find("Parent/Child") != nullptr && FindObjectOfType<Recorder>() != nullptr;
      target = nullptr;
    }
  };
  auto* killer = GameObject::Create("Killer")->AddComponent<Killer>();
  killer->target = parent->gameObject();
  engine->RunFrames(1);

  EXPECT_TRUE(killer->foundAfterDestroy) << "until the end of the frame it is still there and found";
  // The doomed objects still finish their frame. Then every OnDisable comes before the first
  // OnDestroy, parent before child.
  EXPECT_THAT(Recorder::Journal(),
              ElementsAre("Parent.Update", "Child.Update", "Parent.LateUpdate", "Child.LateUpdate",
                          "Parent.OnDisable", "Child.OnDisable", "Parent.OnDestroy", "Child.OnDestroy"));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(childTransform);
  EXPECT_TRUE(childRef == nullptr);
  EXPECT_EQ(childRef.get(), nullptr);
  // Going through an empty handle throws instead of reaching freed memory.
  EXPECT_THROW(childRef->gameObject(), MissingReferenceError);
  EXPECT_EQ(GameObject::Find("Parent"), nullptr);
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(Destroying, AComponentNeverAwokenGetsNoOnDestroyAndAnInactiveOneNoOnDisable) {
  GameObject* asleep = GameObject::Create("Asleep");
  // Inactive before the component is added, so its Awake never runs.
  asleep->SetActive(false);
  asleep->AddComponent<Recorder>();
  auto* woken = engine_test::MakeRecorder("Woken");
  woken->gameObject()->SetActive(false);
  // Also drops the OnDisable that Woken got when it was deactivated; it must not get a second.
  Recorder::Journal().clear();
  Destroy(asleep);
  Destroy(woken->gameObject());
  engine->RunFrames(1);
  EXPECT_THAT(Recorder::Journal(), ElementsAre("Woken.OnDestroy"));
}

TEST_F(Destroying, DestroyAfterADelayCountsGameTime) {
  engine->SetFrameStep(0.1);
  auto* r = engine_test::MakeRecorder("R");
  Ref<GameObject> ref = r->gameObject();
  Destroy(r->gameObject(), 0.5f);
  // Four frames of 0.1 s reach 0.4 s, short of the delay; the fifth reaches 0.5 s.
  engine->RunFrames(4);
  EXPECT_TRUE(ref);
  engine->RunFrames(1);
  EXPECT_FALSE(ref) << "gone at the end of the frame whose game time reached 0.5 s";
}

TEST_F(Destroying, DestroyingAComponentLeavesTheObject) {
  auto* r = engine_test::MakeRecorder("R");
  auto* other = r->gameObject()->AddComponent<Recorder>();
  Ref<Recorder> ref = r;
  engine->RunFrames(1);
  Recorder::Journal().clear();
  Destroy(r);
  Destroy(r);  // twice is the same as once
  EXPECT_TRUE(ref);
  engine->RunFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(other->gameObject()->GetComponent<Recorder>(), other);
  EXPECT_EQ(Filter(Recorder::Journal(), "OnDestroy").size(), 1u);

  LogCapture log;
  // An object cannot lose its Transform: the request is logged as an error and the object lives
  // on.
  Destroy(other->transform());
  engine->RunFrames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Destroying the Transform")) << log.Text();
  EXPECT_TRUE(other->IsAlive());
}

TEST_F(Destroying, RoutinesOfADestroyedObjectEnd) {
  class Looper : public Component {
   public:
    // Points to a counter in the test, which can still be read once the component is gone.
    int* ticks = nullptr;
    Routine Loop() {
      for (;;) {
        co_await NextFrame{};
        ++*ticks;
      }
    }
  };
  int ticks = 0;
  auto* looper = GameObject::Create("L")->AddComponent<Looper>();
  looper->ticks = &ticks;
  Coroutine c = looper->StartCoroutine(looper->Loop());
  engine->RunFrames(2);
  Destroy(looper->gameObject());
  engine->RunFrames(3);
  // Two frames give two ticks and the frame after Destroy a third; the last two frames add none.
  EXPECT_EQ(ticks, 3) << "it still ran in the frame of the Destroy call";
  EXPECT_FALSE(c.IsRunning());
}

TEST_F(Destroying, EngineShutdownTearsEverythingDown) {
  engine_test::MakeRecorder("A");
  engine_test::MakeRecorder("B")->gameObject()->SetActive(false);
  engine->RunFrames(1);
  Recorder::Journal().clear();
  engine.reset();
  // B was already inactive, so it gets only OnDestroy. The journal is static and outlives the
  // engine.
  EXPECT_THAT(Recorder::Journal(), ElementsAre("A.OnDisable", "A.OnDestroy", "B.OnDestroy"));
}

}  // namespace
