/*
 * Runs the switch from the title to a map scene as one held background load. LoadSceneReal settles
 * the map number, starts the load and passes it to the LoadingBar coroutine, which alone releases
 * it. The `loading_` handle joins the two: it is set once a load has really begun and is not
 * cleared here, so later calls are turned away. The remaining methods go straight to the scene
 * manager, the preferences or the application and do not look at `loading_`.
 */
#include "game/foundation/SceneController.h"

#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/ComponentCall.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/WaitForSeconds.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataManager.h"

THORNVALE_COMPONENT(SceneController, LoadingIcon, LoadingDestination, dataManager);
THORNVALE_CALLS(SceneController, LoadSceneReal, LoadNextScene, LoadSceneByIndex, ExitGame,
                LoadSceneInBackground);

namespace {
constexpr float WaitHalSecond = 0.5f;
constexpr float WaitPoint1s = 0.1f;
constexpr float WaitOneSecond = 1.0f;
}  // namespace

void SceneController::LoadSceneReal(std::string scene) {
  if (loading_) {
    engine::Log::Info("scene flow: {} is already loading; the second press is ignored", scene);
    return;
  }
  // Map 1 stands unless the data manager answers, so a missing manager or a standard exception
  // from GetMap still leads to a playable scene name.
  int map = FirstMap;
  try {
    if (!dataManager) throw std::logic_error("there is no data manager to ask");
    map = dataManager->GetMap();
  } catch (const std::exception& error) {
    engine::Log::Error("scene flow: the chosen slot's map is unknown ({}); map {} is loaded", error.what(),
                       FirstMap);
  }
  if (map < FirstMap || map > LastMap) {
    engine::Log::Error("scene flow: the chosen slot's map {} is not one of 1 to 4; map {} is loaded instead",
                       map, FirstMap);
    map = FirstMap;
  }
  const std::string name = scene + std::to_string(map);
  auto load = engine::SceneManager::LoadSceneAsync(name);
  // Returning before `loading_` is set leaves the way open for another try after a failed start.
  if (!load) {
    engine::Log::Error("scene flow: the scene {} could not be loaded", name);
    return;
  }
  // Held before the coroutine starts, or the map could take over while the icon is still
  // travelling.
  load->SetAllowSceneActivation(false);
  loading_ = load;
  StartCoroutine(LoadingBar(load));
}

engine::Vector3 SceneController::ScreenPosition(const engine::GameObject& node) {
  if (const auto* rect = node.GetComponent<engine::RectTransform>()) return rect->position();
  return node.transform()->position();
}

void SceneController::PlaceAt(engine::GameObject& node, const engine::Vector3& screenPoint) {
  // Writes through the same component that ScreenPosition reads, so a position read, shifted and
  // put back stays in one coordinate space.
  if (auto* rect = node.GetComponent<engine::RectTransform>())
    rect->SetPosition(screenPoint);
  else
    node.transform()->SetPosition(screenPoint);
}

void SceneController::StopIconAnimation() {
  if (!LoadingIcon) return;
  if (engine::Component* animator = LoadingIcon->GetComponent("Animator")) animator->SetEnabled(false);
}

engine::Routine SceneController::LoadingBar(std::shared_ptr<engine::AsyncOperation> sceneloading) {
  if (!sceneloading->isDone()) {
    do {
      co_await engine::WaitForSeconds{WaitHalSecond};
    } while (!(sceneloading->progress() > 0.89f || sceneloading->isDone()));
  }
  const float w = static_cast<float>(engine::Screen::width());
  if (LoadingIcon && LoadingDestination) {
    // Stops w / 2.5 short of the destination. Each pass moves a tenth of w / 25: on a screen 1000
    // wide that is 4 pixels every 0.1 s, ending 400 before the target.
    while (ScreenPosition(*LoadingIcon).x < ScreenPosition(*LoadingDestination).x - w / 2.5f) {
      co_await engine::WaitForSeconds{WaitPoint1s};
      // Either object may have been destroyed during the wait, so both are tested again before
      // use.
      if (!LoadingIcon || !LoadingDestination) break;
      engine::Vector3 at = ScreenPosition(*LoadingIcon);
      const float towards = at.x + w / 25.0f;
      at.x = at.x + (towards - at.x) * 0.1f;
      PlaceAt(*LoadingIcon, at);
    }
  }
  StopIconAnimation();
  if (LoadingIcon && LoadingDestination) {
    const engine::Vector3 destination = ScreenPosition(*LoadingDestination);
    // Covers the remaining gap in one jump to 20 left of the destination, also taking its height,
    // which the loop never changes.
    PlaceAt(*LoadingIcon, {destination.x - 20.0f, destination.y, destination.z});
    LoadingIcon->transform()->SetRotation(engine::Quaternion::identity());
  }
  StopIconAnimation();
  co_await engine::WaitForSeconds{WaitOneSecond};
  sceneloading->SetAllowSceneActivation(true);
}

void SceneController::LoadNextScene() {
  // Needs a scene at the following build index; no check is made here for the last one.
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex() + 1);
}

void SceneController::LoadSceneByIndex(int index) { engine::SceneManager::LoadScene(index); }

void SceneController::ExitGame() { engine::Application::Quit(); }

void SceneController::LoadSceneInBackground(int scene) {
  engine::PlayerPrefs::SetInt("Map", scene);
  engine::PlayerPrefs::Save();
}

engine::Routine SceneController::AddBackground() {
  co_await engine::WaitForSeconds{WaitPoint1s};
  engine::SceneManager::LoadScene(2, engine::LoadSceneMode::Additive);
}
