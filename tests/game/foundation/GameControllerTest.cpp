/*
 * Loads small title and game scenes and checks how the hub component fills its references to other
 * controllers, and how the singleton access behaves around scene changes and quitting. HubLayout
 * builds the game scene, with decoys placed where the hub must not look, and the fixture registers
 * it behind a title scene. A test then loads a scene by build index, runs a frame or more so that
 * components wake and start, and reads the hub through Singleton. The quitting flag is static and
 * shared by all tests in the process, so the test that quits has to clear it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RadarSystem.h"
#include "game/citizens/CitizenController.h"
#include "game/combat/ItemController.h"
#include "game/combat/SpellController.h"
#include "game/data/DataManager.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameController.h"
#include "game/interface/UIController.h"
#include "game/kingdom/KingdomController.h"
#include "game/localisation/TextManager.h"
#include "game/services/PlayServicesManager.h"

namespace {

using engine::GameObject;

// Reaches for the hub while its scene is torn down, as components do to unsubscribe from the bus.
class LateHubUser : public engine::Component {
 public:
  void OnDisable() override { Singleton<GameController>::Instance(); }
  void OnDestroy() override { Singleton<GameController>::Instance(); }
};

// A small game-scene layout: the hub object with its own components and controllers below it.
struct HubLayout {
  bool withPlayServices = true;
  // Runs last, when the whole scene stands and the hub has its component, so it can look up any
  // object and set fields on the controller before the first frame.
  std::function<void(GameObject* hub)> extra;

  void Build() const {
    GameObject* hub = GameObject::Create("Hub");
    hub->AddComponent<KingdomController>();
    hub->AddComponent<EventManager>();
    GameObject* controllers = GameObject::Create("Controllers", hub->transform());
    controllers->AddComponent<CitizenController>();
    controllers->AddComponent<DataManager>();
    GameObject* ui = GameObject::Create("UI", controllers->transform());
    ui->AddComponent<UIController>();
    ui->AddComponent<TextManager>();
    GameObject* asleep = GameObject::Create("Asleep", hub->transform());
    // Switched off before the component is added, so the spell controller is never on an active
    // object.
    asleep->SetActive(false);
    asleep->AddComponent<SpellController>();
    GameObject* radar = GameObject::Create("Radar");
    radar->AddComponent<engine::RadarSystem>();
    // Made before the item controller under the hub, so a search through the whole scene that took
    // the first match could pick this one and fail the subtree test.
    GameObject::Create("Elsewhere")->AddComponent<ItemController>();
    controllers->AddComponent<ItemController>();
    if (withPlayServices) GameObject::Create("Services")->AddComponent<PlayServicesManager>();
    GameObject::Create("Late")->AddComponent<LateHubUser>();
    // Scene-set values are in place before the hub wakes: build the hub's component last.
    auto* controller = hub->AddComponent<GameController>();
    (void)controller;
    if (extra) extra(hub);
  }
};

class GameControllerTest : public ::testing::Test {
 protected:
  // The order of the list matters: tests load index 0 for the title and 1 for the game scene. The
  // lambdas copy the layout because they run at load time, when a temporary such as the one from
  // UseScenes({}) is already gone.
  void UseScenes(const HubLayout& game) {
    engine::SceneManager::SetBuildSettings({
        {"TitleScene", "",
         [game](engine::Scene) {
           // The title scene may hold a hub too; it must stay as the scene made it.
           GameObject* hub = GameObject::Create("Hub");
           // Gives the title hub a UI controller within reach, so an empty field there shows that
           // the hub did not search, not that there was nothing to find.
           GameObject::Create("UI", hub->transform())->AddComponent<UIController>();
           hub->AddComponent<GameController>();
         }},
        {"MainScene1", "", [game](engine::Scene) { game.Build(); }},
    });
  }
  static int CountNamed(const std::string& name) {
    int count = 0;
    // Goes through transforms because every object has one, so an object is counted whatever other
    // components it carries.
    for (auto* c : engine::FindObjectsOfType<engine::Transform>(true))
      if (c->gameObject()->name() == name) ++count;
    return count;
  }

  engine::Engine engine;
};

TEST_F(GameControllerTest, TitleSceneLeavesTheHubUnfilled) {
  UseScenes({});
  engine::SceneManager::LoadScene(0);
  engine.RunFrames(2);
  GameController* hub = Singleton<GameController>::Instance();
  ASSERT_NE(hub, nullptr);
  EXPECT_FALSE(hub->uIC);
  EXPECT_FALSE(hub->eventManager);
}

TEST_F(GameControllerTest, GameSceneFillsOwnObjectAndSubtreeFields) {
  UseScenes({});
  engine::SceneManager::LoadScene(1);
  engine.RunFrames(1);
  GameController* hub = Singleton<GameController>::Instance();
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(hub->kingdomControl);
  EXPECT_TRUE(hub->eventManager);
  EXPECT_TRUE(hub->citizControl);
  EXPECT_TRUE(hub->dM);
  EXPECT_TRUE(hub->uIC);
  // The text manager is the one beside the UI controller.
  ASSERT_TRUE(hub->textManager);
  EXPECT_EQ(hub->textManager->gameObject(), hub->uIC->gameObject());
  // A controller on an inactive child is not found; one outside the hub's subtree neither.
  EXPECT_FALSE(hub->spellController);
  ASSERT_TRUE(hub->itemController);
  // Two item controllers exist in this scene; the object's name tells the one below the hub from
  // the one on "Elsewhere".
  EXPECT_EQ(hub->itemController->gameObject()->name(), "Controllers");
  // The games service is found anywhere, and checked once.
  ASSERT_TRUE(hub->playServices);
  EXPECT_EQ(hub->playServices->connectionChecks, 1);
}

TEST_F(GameControllerTest, SceneSetItemControllerIsKeptAndMissingServiceIsSkipped) {
  engine::SceneManager::SetBuildSettings({
      {"TitleScene", "", [](engine::Scene) {}},
      {"MainScene1", "",
       [](engine::Scene) {
         GameObject* preset = GameObject::Create("PresetItems");
         auto* presetItems = preset->AddComponent<ItemController>();
         GameObject* hub = GameObject::Create("Hub");
         hub->SetActive(false);  // so the scene values can be set before it wakes
         auto* controller = hub->AddComponent<GameController>();
         controller->itemController = presetItems;
         // A rival in the hub's own subtree: it would be picked if the hub searched without first
         // looking at the value already set.
         GameObject::Create("Own", hub->transform())->AddComponent<ItemController>();
         hub->SetActive(true);
       }},
  });
  engine::SceneManager::LoadScene(1);
  engine.RunFrames(1);
  GameController* hub = Singleton<GameController>::Instance();
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(hub->itemController);
  EXPECT_EQ(hub->itemController->gameObject()->name(), "PresetItems");
  // This scene holds no games service at all, so the field stays empty and waking the hub must not
  // depend on it.
  EXPECT_FALSE(hub->playServices);
}

TEST_F(GameControllerTest, StartSetsTheFrameRateAndHidesTheNavigationDisplayLater) {
  HubLayout layout;
  layout.extra = [](GameObject* hub) {
    // The radar stands outside the hub's subtree, so it is looked up across the scene and assigned
    // by hand, as scene data would be.
    hub->GetComponent<GameController>()->NavigationSystem = engine::FindObjectOfType<engine::RadarSystem>();
  };
  UseScenes(layout);
  engine::SceneManager::LoadScene(1);
  engine.RunFrames(2);
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  GameController* hub = Singleton<GameController>::Instance();
  ASSERT_TRUE(hub->NavigationSystem);
  // The object is kept in a local so that its active state can be read after it has been hidden.
  GameObject* radar = hub->NavigationSystem->gameObject();
  // The two waits bracket a delay of about 3 s: still shown after 2.8 s, hidden by 3.1 s, plus the
  // two frames already run.
  engine.RunSeconds(2.8);
  EXPECT_TRUE(radar->activeSelf());
  engine.RunSeconds(0.3);
  EXPECT_FALSE(radar->activeSelf());
}

TEST_F(GameControllerTest, TwoHubsLogTheErrorAndGiveTheFirst) {
  engine::SceneManager::CreateScene("MainScene1");
  GameObject* first = GameObject::Create("First");
  first->AddComponent<GameController>();
  GameObject::Create("Second")->AddComponent<GameController>();
  // Capturing starts once both hubs exist, so the error found below comes from asking for the
  // instance.
  engine::LogCapture log;
  GameController* hub = Singleton<GameController>::Instance();
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error,
                   "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                   "Reopenning the scene might fix it."));
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->gameObject(), first);
}

// Each unload makes LateHubUser ask for the hub during teardown. An access that answered by
// creating a new object would leave a stray behind, which the next scene would then find beside
// its own hub.
TEST_F(GameControllerTest, RoundTripToTheTitleLeavesOneHubAndNoStraySingleton) {
  UseScenes({});
  // The second round shows that a hub made after a return from the title is filled like the first
  // one, and that no reference to the destroyed hub is handed out.
  for (int round = 0; round < 2; ++round) {
    engine::SceneManager::LoadScene(1);
    engine.RunFrames(2);
    GameController* hub = Singleton<GameController>::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->kingdomControl) << "round " << round;
    EXPECT_EQ(hub->gameObject()->scene().name(), "MainScene1");
    engine::SceneManager::LoadScene(0);
    engine.RunFrames(2);
  }
  engine::SceneManager::LoadScene(1);
  engine.RunFrames(2);
  // Checked after a third load of the game scene: the hubs of the four scenes before it must all
  // be gone.
  EXPECT_EQ(engine::FindObjectsOfType<GameController>().size(), 1u);
  EXPECT_EQ(CountNamed("(singleton) GameController"), 0);
}

TEST_F(GameControllerTest, AfterQuitThereIsNoInstance) {
  UseScenes({});
  engine::SceneManager::LoadScene(1);
  engine.RunFrames(1);
  engine::Application::Quit();
  engine.RunFrames(1);
  engine::LogCapture log;
  EXPECT_EQ(Singleton<GameController>::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(
      engine::LogLevel::Warning,
      "[Singleton] Instance 'GameController' already destroyed on application quit. Won't create "
      "again - returning null."));
  // Left set, the flag would make later tests in the same process get null from Instance().
  Singleton<GameController>::applicationIsQuitting = false;  // statics outlive this engine
}

}  // namespace
