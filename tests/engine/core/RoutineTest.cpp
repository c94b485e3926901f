/*
 * Pins down when a component's coroutines start, resume and end, counted in frames. The tests
 * start routines on a Runner or a class derived from it, step the engine with RunFrames and
 * compare `steps`, where every entry carries the frame it was written in, so a resume one frame
 * early or late fails. The fixture sets the frame to 0.1 s, which turns waits into frame counts:
 * 0.5 s is five frames. Entries written before the first RunFrames carry frame 0.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EngineFixture.h"

using namespace engine;
using engine_test::EngineTest;
using ::testing::ElementsAre;

namespace {

// One shared wait, as the game keeps its common periods.
const WaitForSeconds kHalfSecond{0.5};

// A component whose routines write what they did, with the frame, into `steps`.
class Runner : public Component {
 public:
  std::vector<std::string> steps;
  void Mark(const std::string& what) { steps.push_back(what + "@" + std::to_string(Time::frameCount())); }

  // `name` is taken by value because the body outlives the call: a coroutine keeps copies of its
  // parameters, while a reference to a temporary string would dangle after the first wait. `this`
  // is kept only as a pointer.
  Routine Waits(std::string name, double seconds) {
    Mark(name + " start");
    co_await WaitForSeconds{seconds};
    Mark(name + " end");
  }
  Routine RealWaits(std::string name, double seconds) {
    Mark(name + " start");
    co_await WaitForSecondsRealtime{seconds};
    Mark(name + " end");
  }
  // Has no end of its own, so when it ends, something else ended it. The wait stands before the
  // mark: the call that starts it writes nothing, and the first entry comes from a later frame.
  Routine Ticks(std::string name) {
    for (;;) {
      co_await NextFrame{};
      Mark(name);
    }
  }
  Routine Shared(std::string name) {
    co_await kHalfSecond;
    Mark(name);
  }
  // The throw sits behind a wait so that it happens while the engine resumes the routine, not
  // inside StartCoroutine.
  Routine Throws() {
    Mark("before");
    co_await NextFrame{};
    throw std::runtime_error("the slot is gone");
  }
};

class Routines : public EngineTest {
 protected:
  Runner* runner = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    engine->SetFrameStep(0.1);
    runner = GameObject::Create("Runner")->AddComponent<Runner>();
  }
};

TEST_F(Routines, StartingRunsTheBodyAtOnceUpToItsFirstWait) {
  Coroutine handle = runner->StartCoroutine(runner->Waits("w", 0.3));
  EXPECT_THAT(runner->steps, ElementsAre("w start@0"));
  EXPECT_TRUE(handle.IsRunning());
  engine->RunFrames(2);
  EXPECT_EQ(runner->steps.size(), 1u);
  engine->RunFrames(1);
  EXPECT_THAT(runner->steps, ElementsAre("w start@0", "w end@3")) << "0.3 s at 0.1 s frames: the third frame";
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, NextFrameResumesOncePerFrameStartingWithTheNextOne) {
  // Starts the routine from within a frame instead of between frames: a NextFrame awaited in frame
  // 2's Update must not be resumed in what is left of frame 2.
  class Starter : public Component {
   public:
    Runner* runner = nullptr;
    void Update() override {
      if (Time::frameCount() == 2) runner->StartCoroutine(runner->Ticks("t"));
    }
  };
  GameObject::Create("S")->AddComponent<Starter>()->runner = runner;
  engine->RunFrames(4);
  EXPECT_THAT(runner->steps, ElementsAre("t@3", "t@4")) << "started in frame 2's Update";
}

TEST_F(Routines, GameTimeAndRealTimeAreSeparateClocks) {
  engine->SetFrameStep(1.0);  // each frame: 1 s of real time, at most 1/3 s of game time
  runner->StartCoroutine(runner->Waits("game", 1.0));
  runner->StartCoroutine(runner->RealWaits("real", 1.0));
  engine->RunFrames(3);
  // One frame covers the real wait; the game wait needs three, as 3 x 1/3 s = 1 s.
  EXPECT_THAT(runner->steps, ElementsAre("game start@0", "real start@0", "real end@1", "game end@3"));
}

TEST_F(Routines, ManyRoutinesShareOneWaitObject) {
  // Each wait counts from its own co_await although all use the same object. Three start at frame
  // 0 and resume in frame 5, in starting order; the late one starts at frame 2 and resumes in 2 +
  // 5 = 7.
  for (int i = 0; i < 3; ++i) runner->StartCoroutine(runner->Shared("r" + std::to_string(i)));
  engine->RunFrames(2);
  runner->StartCoroutine(runner->Shared("late"));
  engine->RunFrames(5);
  EXPECT_THAT(runner->steps, ElementsAre("r0@5", "r1@5", "r2@5", "late@7"));
}

TEST_F(Routines, DeactivatingTheObjectEndsItsRoutinesDisablingTheComponentDoesNot) {
  runner->StartCoroutine(runner->Ticks("t"));
  engine->RunFrames(1);
  runner->SetEnabled(false);
  engine->RunFrames(1);
  EXPECT_THAT(runner->steps, ElementsAre("t@1", "t@2")) << "a disabled component's routine goes on";
  runner->gameObject()->SetActive(false);
  EXPECT_EQ(runner->runningRoutineCount(), 0);
  runner->gameObject()->SetActive(true);
  engine->RunFrames(2);
  EXPECT_THAT(runner->steps, ElementsAre("t@1", "t@2")) << "it does not come back with the object";
}

TEST_F(Routines, DeactivatingAnAncestorEndsTheRoutinesBelowIt) {
  GameObject* parent = GameObject::Create("Parent");
  runner->transform()->SetParent(parent->transform());
  Coroutine handle = runner->StartCoroutine(runner->Ticks("t"));
  parent->SetActive(false);
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, StartingOnAnInactiveObjectLogsAndStartsNothing) {
  LogCapture log;
  runner->gameObject()->SetActive(false);
  Coroutine handle = runner->StartCoroutine(runner->Waits("w", 1));
  EXPECT_FALSE(handle);
  EXPECT_TRUE(runner->steps.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "because the game object 'Runner' is inactive")) << log.Text();
}

TEST_F(Routines, NamedRoutinesStartAndStopByName) {
  // A factory is registered, not a Routine, so each start by name gets a fresh one. Two can then
  // run under one name, and a single stop ends both.
  runner->RegisterRoutine("StartKingdom", [this] { return runner->Ticks("kingdom"); });
  runner->StartCoroutine("StartKingdom");
  runner->StartCoroutine("StartKingdom");
  Coroutine other = runner->StartCoroutine(runner->Ticks("other"));
  engine->RunFrames(1);
  runner->StopCoroutine("StartKingdom");
  engine->RunFrames(1);
  EXPECT_THAT(runner->steps, ElementsAre("kingdom@1", "kingdom@1", "other@1", "other@2"));
  EXPECT_TRUE(other.IsRunning());

  LogCapture log;
  runner->StartCoroutine("Missing");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Coroutine 'Missing' couldn't be started")) << log.Text();

  runner->StopCoroutine(other);
  EXPECT_FALSE(other.IsRunning());
  // This overload puts a ready Routine under a name that was not registered. Started at frame 2,
  // it would end in frame 7; the six frames after the stop reach frame 8 and would show "delay
  // end".
  runner->StartCoroutine("EventDelay", runner->Waits("delay", 0.5));
  runner->StopCoroutine("EventDelay");
  engine->RunFrames(6);
  EXPECT_EQ(runner->steps.back(), "delay start@2");
}

TEST_F(Routines, StopAllEndsEveryRoutineOfTheComponentOnly) {
  auto* neighbour = runner->gameObject()->AddComponent<Runner>();
  runner->StartCoroutine(runner->Ticks("a"));
  runner->StartCoroutine(runner->Waits("b", 0.2));
  neighbour->StartCoroutine(neighbour->Ticks("n"));
  // "b" has already marked its start, and its end was due in frame 2, within the frames run below.
  // `neighbour` sits on the same object, so the stop must go by component, not by object.
  runner->StopAllCoroutines();
  engine->RunFrames(2);
  EXPECT_THAT(runner->steps, ElementsAre("b start@0"));
  EXPECT_THAT(neighbour->steps, ElementsAre("n@1", "n@2"));
}

TEST_F(Routines, AwaitingAnotherRoutineResumesWhenItHasFinished) {
  class Chain : public Runner {
   public:
    Routine Outer() {
      Mark("outer start");
      // Waits on a handle: the inner routine is started in its own right and runs to its first
      // wait before Outer suspends. Outer goes on in the very frame in which the inner one ends,
      // frame 2.
      co_await StartCoroutine(Waits("inner", 0.2));
      Mark("outer after started");
      co_await Waits("nested", 0.1);  // a Routine value: started here, awaited to its end
      Mark("outer after nested");
      co_await Instant();  // ends at once: no frame is lost
      Mark("outer end");
    }
    Routine Instant() {
      Mark("instant");
      co_return;
    }
  };
  auto* chain = GameObject::Create("Chain")->AddComponent<Chain>();
  Coroutine outer = chain->StartCoroutine(chain->Outer());
  engine->RunFrames(3);
  EXPECT_THAT(chain->steps, ElementsAre("outer start@0", "inner start@0", "inner end@2",
                                        "outer after started@2", "nested start@2", "nested end@3",
                                        "outer after nested@3", "instant@3", "outer end@3"));
  EXPECT_FALSE(outer.IsRunning());
}

TEST_F(Routines, AWaiterOnAStoppedRoutineGoesOnInTheNextFrame) {
  class Waiter : public Runner {
   public:
    Coroutine target;
    Routine WaitFor() {
      co_await target;
      Mark("released");
    }
  };
  auto* waiter = GameObject::Create("W")->AddComponent<Waiter>();
  // Ticks does not finish, so only the stop can release the waiter. The waiter lives on another
  // object, since SetActive(false) on its own would end its routine as well.
  waiter->target = runner->StartCoroutine(runner->Ticks("t"));
  waiter->StartCoroutine(waiter->WaitFor());
  engine->RunFrames(1);
  runner->gameObject()->SetActive(false);
  engine->RunFrames(1);
  EXPECT_THAT(waiter->steps, ElementsAre("released@2"));
}

TEST_F(Routines, AnExceptionInAStepIsLoggedAndEndsOnlyThatRoutine) {
  LogCapture log;
  Coroutine bad = runner->StartCoroutine(runner->Throws());
  runner->StartCoroutine(runner->Ticks("t"));
  // The exception is raised in frame 1 and must not leave RunFrames. "t@1" and "t@2" show that the
  // other routine is still resumed in that frame and the next.
  engine->RunFrames(2);
  EXPECT_FALSE(bad.IsRunning());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "routine of Runner on 'Runner': the slot is gone")) << log.Text();
  EXPECT_THAT(runner->steps, ElementsAre("before@0", "t@1", "t@2"));
}

TEST_F(Routines, PredicateWaitsAreCheckedEveryFrameFromTheNextOn) {
  class Watcher : public Runner {
   public:
    bool ready = false;
    bool busy = true;
    Routine Until() {
      co_await WaitUntil{[this] { return ready; }};
      Mark("ready");
    }
    Routine While() {
      co_await WaitWhile{[this] { return busy; }};
      Mark("free");
    }
  };
  auto* w = GameObject::Create("W")->AddComponent<Watcher>();
  w->ready = true;
  w->StartCoroutine(w->Until());
  w->StartCoroutine(w->While());
  EXPECT_TRUE(w->steps.empty()) << "not checked inside the call that starts it";
  engine->RunFrames(2);
  w->busy = false;
  engine->RunFrames(1);
  EXPECT_THAT(w->steps, ElementsAre("ready@1", "free@3"));
}

TEST_F(Routines, ARoutineCanDeactivateItsOwnObjectMidStep) {
  class SelfOff : public Runner {
   public:
    Routine Run() {
      co_await NextFrame{};
      // Ends this routine while its own step is running. The step is not cut off: it goes on to
      // the next co_await and is not resumed from there.
      gameObject()->SetActive(false);
      Mark("still running until the next wait");
      co_await NextFrame{};
      Mark("never");
    }
  };
  auto* s = GameObject::Create("S")->AddComponent<SelfOff>();
  Coroutine c = s->StartCoroutine(s->Run());
  engine->RunFrames(3);
  EXPECT_THAT(s->steps, ElementsAre("still running until the next wait@1"));
  EXPECT_FALSE(c.IsRunning());
}

TEST_F(Routines, ARoutineWaitsForAnAsyncOperation) {
  class Loader : public Runner {
   public:
    std::shared_ptr<AsyncOperation> op = std::make_shared<AsyncOperation>();
    Routine Run() {
      co_await op;
      Mark("loaded");
    }
  };
  auto* l = GameObject::Create("L")->AddComponent<Loader>();
  l->StartCoroutine(l->Run());
  engine->RunFrames(2);
  // Completed between frames 2 and 3. The waiter goes on in frame 3; resumed inside Complete(), it
  // would have written "loaded@2".
  l->op->Complete();
  engine->RunFrames(1);
  EXPECT_THAT(l->steps, ElementsAre("loaded@3"));
}

}  // namespace
