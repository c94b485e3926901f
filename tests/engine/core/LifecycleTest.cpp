/*
 * Runs the engine frame by frame and checks when it calls component callbacks, in what order and
 * how often. Recorder components write entries such as "A.Awake" into one shared journal, which
 * the tests read back whole or through Filter and IndexOf. A test builds objects, runs frames and
 * often clears the journal in between, so that an expectation covers just the calls made since
 * then. Later tests turn to the clock, fixed steps, exceptions thrown by callbacks, and shutdown.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace engine;
using engine_test::EngineTest;
using engine_test::Filter;
using engine_test::IndexOf;
using engine_test::Recorder;
using ::testing::ElementsAre;

namespace {

// Wakes before everything else, as the hub does.
class EarlyRecorder : public Recorder {
 public:
  // A negative order puts this type ahead of a plain Recorder, so Hub, though created last, still
  // leads the journal in the first test.
  static constexpr int executionOrder = -100;
};

// No per-frame work at all.
class Idle : public Component {};

// Overrides Update privately: the override cannot be seen from outside, so the engine has to find
// out by calling it.
class PrivateUpdater : public Component {
 public:
  int updates = 0;

 private:
  void Update() override { ++updates; }
};

using Lifecycle = EngineTest;

// Waking is held back until the scene's builder has returned; otherwise A would wake inside its
// own AddComponent, before Hub exists. Awake and OnEnable then run as a pair for one object before
// the next one wakes.
TEST_F(Lifecycle, SceneLoadWakesEveryObjectBeforeAnyStartEarlyTypesFirst) {
  engine_test::AddScene("Game", [](Scene) {
    engine_test::MakeRecorder("A");
    auto* b = engine_test::MakeRecorder("B");
    engine_test::MakeRecorder("C", b->transform());
    GameObject::Create("Hub")->AddComponent<EarlyRecorder>();
  });
  SceneManager::LoadScene("Game");
  engine->RunFrames(1);  // the load completes at the end of this frame
  auto& journal = Recorder::Journal();
  EXPECT_THAT(journal, ElementsAre("Hub.Awake", "Hub.OnEnable", "A.Awake", "A.OnEnable", "B.Awake",
                                   "B.OnEnable", "C.Awake", "C.OnEnable"));
  engine->RunFrames(1);
  EXPECT_THAT(Filter(journal, "Start"), ElementsAre("Hub.Start", "A.Start", "B.Start", "C.Start"));
  EXPECT_LT(IndexOf(journal, "C.Start"), IndexOf(journal, "Hub.Update"))
      << "every Start runs before the first Update";
}

// An object made outside a scene load has nothing to wait for, so Awake and OnEnable have already
// run when AddComponent returns. Two frames then give one Start but two pairs of Update and
// LateUpdate.
TEST_F(Lifecycle, AddComponentWakesInsideTheCallAndStartsAtTheNextUpdatePhase) {
  Recorder* r = engine_test::MakeRecorder("R");
  EXPECT_THAT(Recorder::Journal(), ElementsAre("R.Awake", "R.OnEnable"));
  Recorder::Journal().clear();
  engine->RunFrames(2);
  EXPECT_THAT(Recorder::Journal(),
              ElementsAre("R.Start", "R.Update", "R.LateUpdate", "R.Update", "R.LateUpdate"));
  EXPECT_TRUE(r->isActiveAndEnabled());
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivationDisabledComponentWakesButWaitsToStart) {
  GameObject* sleeper = GameObject::Create("Sleeper");
  // Must come before AddComponent: on an active object the recorder would wake inside that call.
  sleeper->SetActive(false);
  sleeper->AddComponent<Recorder>();
  auto* off = GameObject::Create("Off")->AddComponent<Recorder>();
  off->SetEnabled(false);
  Recorder::Journal().clear();
  engine->RunFrames(2);
  EXPECT_TRUE(Recorder::Journal().empty()) << "nothing runs on an inactive object or a disabled component";

  sleeper->SetActive(true);
  EXPECT_THAT(Recorder::Journal(), ElementsAre("Sleeper.Awake", "Sleeper.OnEnable"));
  off->SetEnabled(true);
  EXPECT_THAT(Filter(Recorder::Journal(), "Off"), ElementsAre("Off.OnEnable"));
  engine->RunFrames(1);
  EXPECT_THAT(Filter(Recorder::Journal(), "Start"), ElementsAre("Sleeper.Start", "Off.Start"));
}

TEST_F(Lifecycle, AwakeRunsForADisabledComponentOnAnActiveObject) {
  engine_test::AddScene("Game", [](Scene) {
    auto* r = engine_test::MakeRecorder("R");
    // Disabled while the scene is still being built, before anything wakes. The load then calls
    // Awake alone, and the three frames add neither OnEnable, Start nor Update.
    r->SetEnabled(false);
  });
  SceneManager::LoadScene("Game");
  engine->RunFrames(3);
  EXPECT_THAT(Recorder::Journal(), ElementsAre("R.Awake"));
}

TEST_F(Lifecycle, DeactivationDisablesAtOnceDownTheTreeAndReactivationEnablesAgain) {
  auto* parent = engine_test::MakeRecorder("Parent");
  engine_test::MakeRecorder("Child", parent->transform());
  auto* grandchild = engine_test::MakeRecorder("Grandchild");
  // Child was attached first, so GetChild(0) is Child and the chain becomes Parent, Child,
  // Grandchild.
  grandchild->transform()->SetParent(parent->transform()->GetChild(0));
  auto* disabled = engine_test::MakeRecorder("Quiet", parent->transform());
  // Quiet's own switch is off, so it must be missing from both the OnDisable and the OnEnable
  // lists below.
  disabled->SetEnabled(false);
  engine->RunFrames(1);
  Recorder::Journal().clear();

  parent->gameObject()->SetActive(false);
  EXPECT_THAT(Recorder::Journal(),
              ElementsAre("Parent.OnDisable", "Child.OnDisable", "Grandchild.OnDisable"));
  // activeInHierarchy follows the ancestors, while activeSelf is the object's own flag. Because
  // that flag is kept, Grandchild comes back when Parent does.
  EXPECT_FALSE(grandchild->gameObject()->activeInHierarchy());
  EXPECT_TRUE(grandchild->gameObject()->activeSelf());
  Recorder::Journal().clear();
  engine->RunFrames(1);
  EXPECT_TRUE(Recorder::Journal().empty()) << "no Update on inactive objects";

  parent->gameObject()->SetActive(true);
  EXPECT_THAT(Recorder::Journal(), ElementsAre("Parent.OnEnable", "Child.OnEnable", "Grandchild.OnEnable"));
  Recorder::Journal().clear();
  engine->RunFrames(1);
  EXPECT_THAT(Filter(Recorder::Journal(), "Start"), ElementsAre()) << "Start runs once only";
}

TEST_F(Lifecycle, DisablingAComponentRunsOnDisableAtOnceAndStopsItsUpdates) {
  auto* r = engine_test::MakeRecorder("R");
  engine->RunFrames(1);
  Recorder::Journal().clear();
  r->SetEnabled(false);
  EXPECT_THAT(Recorder::Journal(), ElementsAre("R.OnDisable"));
  engine->RunFrames(1);
  // The journal was not cleared, so an unchanged list proves that this frame called nothing on the
  // component.
  EXPECT_THAT(Recorder::Journal(), ElementsAre("R.OnDisable"));
  r->SetEnabled(true);
  engine->RunFrames(1);
  EXPECT_THAT(Recorder::Journal(), ElementsAre("R.OnDisable", "R.OnEnable", "R.Update", "R.LateUpdate"));
}

TEST_F(Lifecycle, OnlyComponentsThatOverrideAPhaseTakePartInIt) {
  EXPECT_FALSE(ComponentType::Of<Idle>().overrides(ComponentPhase::Update));
  EXPECT_FALSE(ComponentType::Of<Idle>().overrides(ComponentPhase::FixedUpdate));
  EXPECT_TRUE(ComponentType::Of<Recorder>().overrides(ComponentPhase::LateUpdate));
  EXPECT_TRUE(ComponentType::Of<EarlyRecorder>().overrides(ComponentPhase::Update))
      << "inherited overrides count";
  EXPECT_EQ(ComponentType::Of<EarlyRecorder>().executionOrder(), -100);

  // A private override is found by calling it, and it keeps being called.
  auto* hidden = GameObject::Create("Hidden")->AddComponent<PrivateUpdater>();
  engine->RunFrames(3);
  EXPECT_EQ(hidden->updates, 3);
}

TEST_F(Lifecycle, OneFrameRunsItsStepsInTheEngineOrder) {
  // With the frame step equal to the fixed step, the measured frame holds one fixed step, and the
  // exact list below can name FixedUpdate once.
  engine->SetFrameStep(0.05);
  Time::SetFixedDeltaTime(0.05f);
  auto& journal = Recorder::Journal();

  // Records the frame's steps from every side.
  class Probe : public Recorder {
   public:
    void FixedUpdate() override { Note("FixedUpdate"); }
    // The three routines wait before they note anything, so starting them writes nothing and an
    // entry marks a point where the engine resumed one.
    Routine OnFixed() {
      for (;;) {
        co_await FixedStep{};
        Note("fixed routine");
      }
    }
    Routine OnNextFrame() {
      for (;;) {
        co_await NextFrame{};
        Note("next-frame routine");
      }
    }
    Routine OnEndOfFrame() {
      for (;;) {
        co_await EndOfFrame{};
        Note("end-of-frame routine");
      }
    }
    void Start() override {
      Recorder::Start();
      StartCoroutine(OnFixed());
      StartCoroutine(OnNextFrame());
      StartCoroutine(OnEndOfFrame());
    }
  };
  class Doomed : public Recorder {};
  // Makes three changes in the middle of one Update, to show which take effect at once and which
  // wait for the end of the frame.
  class Trigger : public Component {
   public:
    bool armed = false;
    void Update() override {
      if (!armed) return;
      armed = false;
      Destroy(GameObject::Find("Doomed"));
      SceneManager::LoadScene("Next", LoadSceneMode::Additive);
      engine_test::MakeRecorder("Late");  // enabled during Update: starts next frame
    }
  };
  engine_test::AddScene("Next", [](Scene) {});
  GameObject::Create("Probe")->AddComponent<Probe>();
  GameObject::Create("Doomed")->AddComponent<Doomed>();
  auto* trigger = GameObject::Create("Trigger")->AddComponent<Trigger>();
  SceneManager::sceneLoaded().Subscribe(
      [&](Scene s, LoadSceneMode) { journal.push_back("loaded " + s.name()); });
  engine->RunFrames(2);
  journal.clear();

  trigger->armed = true;
  engine->RunFrames(1);
  // Destroy and LoadScene are both deferred: Doomed still gets its LateUpdate and goes after the
  // end-of-frame routine, and the new scene is announced last. Late wakes in the middle of the
  // Update phase but gets no Update or LateUpdate here, as it has not started.
  EXPECT_THAT(journal, ElementsAre("Probe.FixedUpdate", "Probe.fixed routine", "Probe.Update",
                                   "Doomed.Update", "Late.Awake", "Late.OnEnable", "Probe.next-frame routine",
                                   "Probe.LateUpdate", "Doomed.LateUpdate", "Probe.end-of-frame routine",
                                   "Doomed.OnDisable", "Doomed.OnDestroy", "loaded Next"));
  journal.clear();
  engine->RunFrames(1);
  // Start sits between the fixed steps and Update, so a new component misses the fixed step of the
  // frame it starts in.
  EXPECT_EQ(IndexOf(journal, "Late.Start"), IndexOf(journal, "Probe.fixed routine") + 1);
}

TEST_F(Lifecycle, TimeAdvancesByTheFrameStepAtMostAThirdOfASecond) {
  engine->SetFrameStep(0.1);
  engine->RunFrames(10);
  EXPECT_EQ(Time::frameCount(), 10);
  EXPECT_NEAR(Time::time(), 1.0, 1e-5);
  EXPECT_NEAR(Time::deltaTime(), 0.1, 1e-6);
  EXPECT_NEAR(Time::fixedTime(), 1.0, 1e-5) << "fifty fixed steps of 0.02 s";

  engine->Tick(2.0);  // a long hitch
  // The 2.0 s tick is cut to 1/3 s of game time, so time() goes from 1.0 to about 1.333, while
  // real time takes the full 2.0 and reaches 3.0.
  EXPECT_NEAR(Time::deltaTime(), 1.0 / 3.0, 1e-6);
  EXPECT_NEAR(Time::time(), 1.0 + 1.0 / 3.0, 1e-5);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 3.0, 1e-5) << "real time follows the wall clock";

  engine->RunSeconds(0.5);
  EXPECT_NEAR(Time::time(), 1.0 + 1.0 / 3.0 + 0.5, 1e-4);
  int frames = 0;
  EXPECT_TRUE(engine->RunUntil([&] { return ++frames == 4; }, 10));
  EXPECT_FALSE(engine->RunUntil([] { return false; }, 3));
}

TEST_F(Lifecycle, FixedStepsFollowGameTimeAndAreCountedRight) {
  class Counter : public Component {
   public:
    int steps = 0;
    float seenDelta = 0;
    void FixedUpdate() override {
      ++steps;
      seenDelta = Time::deltaTime();
    }
  };
  auto* counter = GameObject::Create("C")->AddComponent<Counter>();
  engine->RunSeconds(1.0);
  // One second holds 1.0 / 0.02 = 50 fixed steps. The one that comes before Start has run is lost,
  // which leaves 49.
  EXPECT_EQ(counter->steps, 49) << "the first step waits for Start, at frame 1";
  EXPECT_FLOAT_EQ(counter->seenDelta, 0.02f);
  Time::SetFixedDeltaTime(0.1f);
  counter->steps = 0;
  engine->RunSeconds(1.0);
  // 1.0 / 0.1 gives 10, with one either way allowed because the second need not begin on a step
  // boundary.
  EXPECT_NEAR(counter->steps, 10, 1);
}

TEST_F(Lifecycle, AnExceptionInACallbackIsLoggedAndEndsOnlyThatCall) {
  class Faulty : public Component {
   public:
    int updates = 0;
    void Awake() override { throw std::runtime_error("no hub"); }
    void Update() override {
      ++updates;
      throw std::runtime_error("boom");
    }
  };
  // Must exist before AddComponent, because Awake throws inside that call.
  LogCapture log;
  auto* faulty = GameObject::Create("Bad")->AddComponent<Faulty>();
  auto* fine = engine_test::MakeRecorder("Fine");
  engine->RunFrames(2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Faulty.Awake on 'Bad': no hub")) << log.Text();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Faulty.Update on 'Bad': boom")) << log.Text();
  EXPECT_EQ(faulty->updates, 2) << "each frame calls it again";
  EXPECT_EQ(Filter(Recorder::Journal(), "Fine.Update").size(), 2u);
  (void)fine;
}

TEST_F(Lifecycle, QuitAndPauseReachEveryComponentThenTheScenesGo) {
  engine_test::MakeRecorder("A");
  engine->RunFrames(1);
  Recorder::Journal().clear();
  Application::SetPause(true);
  Application::SetPause(false);
  EXPECT_THAT(Recorder::Journal(), ElementsAre("A.Pause(true)", "A.Pause(false)"));
  Recorder::Journal().clear();

  class Quitter : public Component {
   public:
    void Update() override { Application::Quit(); }
  };
  GameObject::Create("Q")->AddComponent<Quitter>();
  EXPECT_EQ(engine->Run(100), 1) << "the quitter starts and quits in the first frame; the loop ends after it";
  EXPECT_THAT(Filter(Recorder::Journal(), "A."),
              ::testing::IsSupersetOf({"A.Quit", "A.OnDisable", "A.OnDestroy"}));
  // Components hear of the quit before they are disabled and destroyed, so a quit handler still
  // runs on a live component.
  EXPECT_LT(IndexOf(Recorder::Journal(), "A.Quit"), IndexOf(Recorder::Journal(), "A.OnDisable"));
  EXPECT_TRUE(Application::isQuitting());
  EXPECT_FALSE(Application::isPlaying());
  EXPECT_EQ(SceneManager::sceneCount(), 0);
}

}  // namespace
