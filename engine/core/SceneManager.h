#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// One scene in the build settings: its index is its position in the list. A scene is read from
// its JSON file, or built by `builder` (scenes assembled in code, e.g. in tests).
struct BuildScene {
  std::string name;
  std::string path;
  std::function<void(Scene)> builder;
};

// Loading and switching scenes. A plain load completes at the end of the frame it is asked in
// (asked between frames: at the end of the next one); its objects wake (every Awake and OnEnable
// before any Start) and then the active-scene-changed notification runs with (previous, new).
class SceneManager {
 public:
  static void SetBuildSettings(std::vector<BuildScene> scenes);
  // Appends a scene; returns its build index.
  static int AddToBuildSettings(BuildScene scene);
  static int sceneCountInBuildSettings();
  // The build index of a scene name, or -1.
  static int GetBuildIndex(std::string_view name);

  static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Progress climbs to 0.9 while loading; it stays there while allowSceneActivation is false. Once
  // allowed the scene activates in a later frame: it becomes the active scene (a Single load
  // unloads the others first) and the operation is done. nullptr (and an error) for unknown scenes.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  // Unloads at the end of the frame (OnDisable, then OnDestroy). The last loaded scene cannot go.
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const Scene& scene);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

  // A new empty scene, loaded at once (not in the build settings).
  static Scene CreateScene(std::string name);
  static Scene GetActiveScene();
  // Makes a loaded scene the active one (where new objects go); runs activeSceneChanged.
  static bool SetActiveScene(const Scene& scene);
  static int sceneCount();
  static Scene GetSceneAt(int index);
  static Scene GetSceneByName(std::string_view name);
  static Scene GetSceneByBuildIndex(int buildIndex);
  // Moves a root object (and its subtree) to another loaded scene.
  static void MoveGameObjectToScene(GameObject* object, const Scene& scene);
  // True while a scene's objects are being torn down (an unload, a replacing load, engine shutdown).
  static bool isUnloadingScene();

  // (previous active scene, new active scene).
  static Event<Scene, Scene>& activeSceneChanged();
  static Event<Scene, LoadSceneMode>& sceneLoaded();
  static Event<Scene>& sceneUnloaded();
};

}  // namespace engine
