#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

namespace engine {
class AsyncOperation;
class GameObject;
}  // namespace engine
class DataManager;

// Moves the player between the title scene and the map scenes. Its main road: the chosen slot's map
// scene loads in the background with its activation held, the loading icon travels across the screen
// towards its destination, and only once it has arrived does the map scene take over. The plain
// switches (next scene, scene by index, quit, the additive background) are for the scenes' controls.
class SceneController : public engine::Component {
 public:
  static constexpr int FirstMap = 1;
  static constexpr int LastMap = 4;

  // The travelling loading icon (its animation controller is switched off on arrival) and where it
  // travels to; positions are screen pixels.
  engine::Ref<engine::GameObject> LoadingIcon;
  engine::Ref<engine::GameObject> LoadingDestination;
  // The title scene's data manager, asked for the chosen slot's map.
  engine::Ref<DataManager> dataManager;

  // Loads `scene` followed by the chosen map's number ("MainScene" -> "MainScene3"). A map outside 1
  // to 4 is logged and map 1 loaded; a second call while its load is under way does nothing.
  void LoadSceneReal(std::string scene);
  // Holds the load until the icon has arrived, then lets the scene take over.
  engine::Routine LoadingBar(std::shared_ptr<engine::AsyncOperation> sceneloading);
  void LoadNextScene();
  void LoadSceneByIndex(int index);
  void ExitGame();
  // Only keeps `scene` in the preference "Map"; nothing is loaded.
  void LoadSceneInBackground(int scene);
  // After 0.1 s, loads build index 2 on top of the loaded scenes.
  engine::Routine AddBackground();

  // A load started by LoadSceneReal is under way.
  bool loading() const { return loading_ != nullptr; }

 private:
  // The icon's position in screen pixels (its rectangle's pivot on a canvas, else its transform).
  static engine::Vector3 ScreenPosition(const engine::GameObject& node);
  static void PlaceAt(engine::GameObject& node, const engine::Vector3& screenPoint);
  void StopIconAnimation();

  std::shared_ptr<engine::AsyncOperation> loading_;
};
