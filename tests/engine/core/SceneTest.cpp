/*
 * Checks when scene loads and unloads take effect and what becomes of the objects in them. A load
 * call only asks for the change, so the tests run frames before they read the active scene and the
 * scene count. Besides these they compare `changes`, filled by the fixture's activeSceneChanged
 * subscriber, the Recorder journal of component callbacks, and the progress of the returned
 * operation.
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

class Scenes : public EngineTest {
 protected:
  std::vector<std::string> changes;
  void SetUp() override {
    EngineTest::SetUp();
    // The order of these calls matters: the tests expect build index 0 for "Title" and load
    // "MainScene1" as index 1. Each function builds the scene's objects when that scene is loaded.
    engine_test::AddScene("Title", [](Scene) { engine_test::MakeRecorder("TitleMenu"); });
    engine_test::AddScene("MainScene1", [](Scene) { engine_test::MakeRecorder("Hub"); });
    engine_test::AddScene("Background", [](Scene) { engine_test::MakeRecorder("Sky"); });
    SceneManager::activeSceneChanged().Subscribe(
        [this](Scene previous, Scene next) { changes.push_back(previous.name() + "->" + next.name()); });
  }
};

TEST_F(Scenes, ASingleLoadReplacesTheLoadedScenesAtTheEndOfTheFrame) {
  SceneManager::LoadScene("Title");
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled") << "nothing happens inside the call";
  engine->RunFrames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Title");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
  // Emptied so that the journal holds only what follows. The title still gets a whole frame, Start
  // to LateUpdate, before it is taken down.
  Recorder::Journal().clear();

  Scene title = SceneManager::GetActiveScene();
  SceneManager::LoadScene(1);
  engine->RunFrames(1);
  EXPECT_THAT(Filter(Recorder::Journal(), "TitleMenu"),
              ElementsAre("TitleMenu.Start", "TitleMenu.Update", "TitleMenu.LateUpdate",
                          "TitleMenu.OnDisable", "TitleMenu.OnDestroy"));
  EXPECT_FALSE(title.isLoaded());
  EXPECT_EQ(title.name(), "Title") << "a handle to an unloaded scene still knows it";
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainScene1");
  EXPECT_THAT(changes, ElementsAre("Untitled->Title", "Title->MainScene1"));
  // The old scene's object is destroyed before the new one's wakes, so the two do not overlap.
  EXPECT_LT(engine_test::IndexOf(Recorder::Journal(), "TitleMenu.OnDestroy"),
            engine_test::IndexOf(Recorder::Journal(), "Hub.Awake"));
}

TEST_F(Scenes, AnAdditiveLoadKeepsTheActiveScene) {
  SceneManager::LoadScene("MainScene1");
  engine->RunFrames(1);
  std::vector<std::string> loaded;
  SceneManager::sceneLoaded().Subscribe([&](Scene s, LoadSceneMode mode) {
    loaded.push_back(s.name() + (mode == LoadSceneMode::Additive ? " additive" : " single"));
  });
  SceneManager::LoadScene("Background", LoadSceneMode::Additive);
  engine->RunFrames(1);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainScene1");
  EXPECT_THAT(loaded, ElementsAre("Background additive"));
  EXPECT_EQ(GameObject::Find("Sky")->scene().name(), "Background");
  EXPECT_EQ(GameObject::Create("New")->scene().name(), "MainScene1") << "new objects go to the active scene";

  // Made active first, so that the unload below removes the active scene and the role has to pass
  // to the one scene left.
  EXPECT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneByName("Background")));
  EXPECT_EQ(changes.back(), "MainScene1->Background");
  auto unload = SceneManager::UnloadSceneAsync("Background");
  ASSERT_TRUE(unload);
  engine->RunFrames(1);
  EXPECT_TRUE(unload->isDone());
  EXPECT_EQ(changes.back(), "Background->MainScene1")
      << "unloading the active scene makes another one active";
  EXPECT_THAT(Filter(Recorder::Journal(), "Sky.OnD"), ElementsAre("Sky.OnDisable", "Sky.OnDestroy"));

  LogCapture log;
  EXPECT_EQ(SceneManager::UnloadSceneAsync(SceneManager::GetActiveScene()), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "only loaded scene")) << log.Text();
}

TEST_F(Scenes, AnAsyncLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
  SceneManager::LoadScene("Title");
  engine->RunFrames(1);
  auto op = SceneManager::LoadSceneAsync("MainScene1");
  ASSERT_TRUE(op);
  op->SetAllowSceneActivation(false);
  EXPECT_FLOAT_EQ(op->progress(), 0.0f);
  engine->RunFrames(1);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  engine->RunFrames(20);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Title") << "the title keeps running meanwhile";

  op->SetAllowSceneActivation(true);
  engine->RunFrames(1);
  EXPECT_FALSE(op->isDone()) << "activation comes in a later frame";
  engine->RunFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainScene1");
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(changes.back(), "Title->MainScene1");
}

TEST_F(Scenes, ALoadingRoutinePollsTheOperation) {
  class LoadingBar : public Component {
   public:
    // -1 is no frame number, so a routine that did not finish cannot pass for one that did.
    int doneAtFrame = -1;
    Routine Run() {
      // Additive, because a single load would take down the scene holding this component, and the
      // routine with it, before `doneAtFrame` is set.
      auto op = SceneManager::LoadSceneAsync("Background", LoadSceneMode::Additive);
      op->SetAllowSceneActivation(false);
      while (op->progress() <= 0.89f) co_await WaitForSeconds{0.5};
      // Progress is held at 0.9 until this flag is set, so a loop waiting for 1.0 would not end.
      // Comparing with 0.89 also keeps the test clear of the exact float value.
      op->SetAllowSceneActivation(true);
      co_await op;
      doneAtFrame = Time::frameCount();
    }
  };
  engine->SetFrameStep(0.1);
  auto* bar = GameObject::Create("Bar")->AddComponent<LoadingBar>();
  bar->StartCoroutine(bar->Run());
  engine->RunFrames(10);
  // Loaded at the end of frame 0+1; seen at 0.5 s (frame 5), activated at the end of frame 6,
  // the routine goes on in frame 7.
  EXPECT_EQ(bar->doneAtFrame, 7);
}

TEST_F(Scenes, UnknownScenesAreRefusedWithAnError) {
  LogCapture log;
  SceneManager::LoadScene("MainScene9");
  EXPECT_EQ(SceneManager::LoadSceneAsync(17), nullptr);
  engine->RunFrames(1);
  EXPECT_EQ(log.Count(LogLevel::Error), 2) << log.Text();
  EXPECT_TRUE(log.Contains("Scene 'MainScene9' couldn't be loaded"));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
}

TEST_F(Scenes, NewObjectsMadeWhileASceneGoesDownGoWithIt) {
  // A component reaching for a singleton during teardown must not leave a stray object behind.
  class Reacher : public Component {
   public:
    void OnDestroy() override { GameObject::Create("(singleton) Hub"); }
  };
  engine_test::AddScene("Game", [](Scene) { GameObject::Create("R")->AddComponent<Reacher>(); });
  SceneManager::LoadScene("Game");
  engine->RunFrames(1);
  // Reacher's OnDestroy runs during this load, while its scene is on the way out. The object it
  // makes has to go with that scene instead of landing in "Title".
  SceneManager::LoadScene("Title");
  engine->RunFrames(1);
  EXPECT_EQ(GameObject::Find("(singleton) Hub"), nullptr);
  // Shows that the new scene did come up, so the null above is not merely the result of an empty
  // world.
  EXPECT_NE(GameObject::Find("TitleMenu"), nullptr);
}

}  // namespace
