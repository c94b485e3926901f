#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/data/DataManager.h"
#include "game/foundation/SceneController.h"

namespace {

using engine::GameObject;

// The title scene as the scene flow sees it: the controller, its loading icon and destination (plain
// objects at screen pixels), and a data manager holding the chosen slot's kingdom (on an inactive
// object, so it checks no slot). Build indices 1 to 4 are the maps.
class SceneControllerTest : public ::testing::Test {
 protected:
  SceneControllerTest() {
    auto map = [](engine::Scene) { GameObject::Create("Ground"); };
    engine::SceneManager::SetBuildSettings({{"TitleScene", "", [this](engine::Scene) { BuildTitle(); }},
                                            {"MainScene1", "", map},
                                            {"MainScene2", "", map},
                                            {"MainScene3", "", map},
                                            {"MainScene4", "", map}});
    // w = 1250: the icon's steps (w / 250) and its limit (w / 2.5) are whole pixels.
    engine::Screen::SetResolution(1250, 720);
  }

  void BuildTitle() {
    GameObject* data = GameObject::Create("Data");
    data->SetActive(false);
    manager = data->AddComponent<DataManager>();
    manager->k = std::make_shared<SQL::Tablas::Kingdom>();
    icon = GameObject::Create("Icon");
    destination = GameObject::Create("Destination");
    destination->transform()->SetPosition({1200, 300, 0});
    controller = GameObject::Create("SceneFlow")->AddComponent<SceneController>();
    controller->LoadingIcon = icon;
    controller->LoadingDestination = destination;
    controller->dataManager = manager;
  }

  void OpenTitle(int map, float iconX) {
    engine::SceneManager::LoadScene(0);
    engine.RunFrames(2);
    manager->k->Map = map;
    icon->transform()->SetPosition({iconX, 280, 0});
  }

  static std::string Active() { return engine::SceneManager::GetActiveScene().name(); }

  engine::Engine engine;
  DataManager* manager = nullptr;
  GameObject* icon = nullptr;
  GameObject* destination = nullptr;
  SceneController* controller = nullptr;
};

TEST_F(SceneControllerTest, TheMapSceneTakesOverOnlyOnceTheIconHasArrived) {
  struct Case {
    const char* what;
    int map;
    float iconX;
    const char* scene;
    int steps;
    // From the press: the first look at the load after 0.5 s, the travel, then 1 s at the destination.
    double seconds;
  };
  // The limit is the destination's x minus w / 2.5 = 1200 - 500 = 700.
  const Case cases[] = {
      {"an icon already within reach skips the travel", 3, 750, "MainScene3", 0, 1.5},
      {"an icon 0.6 w short of the limit takes 150 steps of 0.1 s", 2, 700 - 750, "MainScene2", 150, 16.5},
      {"a map outside 1 to 4 is logged and map 1 loaded", 7, 700, "MainScene1", 0, 1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenTitle(c.map, c.iconX);
    engine::LogCapture log;
    const double pressed = engine::Time::timeAsDouble();
    controller->LoadSceneReal("MainScene");
    int steps = 0;
    float x = icon->transform()->position().x;
    bool arrived = false;
    const bool loaded = engine.RunUntil(
        [&] {
          if (Active() != "TitleScene") return true;
          const engine::Vector3 at = icon->transform()->position();
          if (!arrived && at.x == 1180.0f) {
            arrived = true;
            // The last step and the arrival come in one frame.
            if (x < 700.0f) ++steps;
            EXPECT_EQ(at.y, 300.0f) << "placed at the destination, 20 px to its left";
          } else if (!arrived && at.x != x) {
            ++steps;
            EXPECT_FLOAT_EQ(at.x - x, 5.0f) << "each step a tenth of w / 25";
            EXPECT_EQ(at.y, 280.0f) << "the icon keeps its height while it travels";
          }
          x = at.x;
          return false;
        },
        30 * 30);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Active(), c.scene);
    EXPECT_EQ(steps, c.steps);
    EXPECT_NEAR(engine::Time::timeAsDouble() - pressed, c.seconds, 0.15);
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "is not one of 1 to 4"), c.map == 7) << log.Text();
  }
}

TEST_F(SceneControllerTest, ASecondPressWhileTheLoadRunsStartsNoSecondLoad) {
  OpenTitle(4, 750);
  controller->LoadSceneReal("MainScene");
  engine.RunFrames(3);
  controller->LoadSceneReal("MainScene");
  int loads = 0;
  engine::SceneManager::sceneLoaded().Subscribe([&](engine::Scene, engine::LoadSceneMode) { ++loads; });
  ASSERT_TRUE(engine.RunUntil([] { return Active() == "MainScene4"; }, 120));
  engine.RunFrames(60);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(Active(), "MainScene4");
}

TEST_F(SceneControllerTest, TheBackgroundChoiceOnlyKeepsTheMapPreference) {
  OpenTitle(1, 750);
  controller->LoadSceneInBackground(2);
  engine.RunFrames(30);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Map"), 2);
  EXPECT_EQ(Active(), "TitleScene");
  EXPECT_FALSE(controller->loading());
}

}  // namespace
