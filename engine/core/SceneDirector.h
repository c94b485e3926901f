#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

class Engine;
class SceneRecord;

// The state and work behind SceneManager: the build settings, the loaded scenes, the active one,
// and the loads and unloads waiting for the end of the frame.
class SceneDirector {
 public:
  explicit SceneDirector(Engine& engine);
  ~SceneDirector();

  std::vector<BuildScene>& buildSettings() { return build_; }
  int FindBuildIndex(std::string_view name) const;

  // Queues a load; returns the operation (for async loads) or nullptr when the scene is unknown.
  std::shared_ptr<AsyncOperation> RequestLoad(int buildIndex, LoadSceneMode mode, bool async);
  std::shared_ptr<AsyncOperation> RequestUnload(const std::shared_ptr<SceneRecord>& scene);

  Scene CreateScene(std::string name, int buildIndex = -1, std::string path = {});
  Scene active() const { return Scene(active_); }
  SceneRecord* activeRecord() const { return active_.get(); }
  bool SetActive(const Scene& scene);
  std::vector<SceneRecord*> loadedRecords() const;
  const std::vector<std::shared_ptr<SceneRecord>>& loaded() const { return loaded_; }
  bool unloading() const { return unloadingDepth_ > 0; }
  // Where GameObject::Create puts new objects: the scene being built, or else the active one.
  SceneRecord* targetForNewObjects() const;

  // Step 9: the loads and unloads due this frame.
  void ProcessEndOfFrame();
  // Every scene goes, with OnDisable and OnDestroy (quit, engine shutdown).
  void TearDownAll();

  Event<Scene, Scene> activeSceneChanged{"SceneManager.activeSceneChanged"};
  Event<Scene, LoadSceneMode> sceneLoaded{"SceneManager.sceneLoaded"};
  Event<Scene> sceneUnloaded{"SceneManager.sceneUnloaded"};

 private:
  struct LoadRequest {
    int buildIndex = 0;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<AsyncOperation> operation;  // nullptr for a plain load
    bool read = false;
    int allowedSince = -1;  // the frame in which activation was first seen allowed
    nlohmann::json document;
    bool readFailed = false;
  };
  struct UnloadRequest {
    std::shared_ptr<SceneRecord> scene;
    std::shared_ptr<AsyncOperation> operation;
  };

  void Read(LoadRequest& request);
  void Activate(LoadRequest& request);
  void Unload(const std::shared_ptr<SceneRecord>& scene);
  void ChangeActive(std::shared_ptr<SceneRecord> next);

  Engine& engine_;
  std::vector<BuildScene> build_;
  std::vector<std::shared_ptr<SceneRecord>> loaded_;
  std::shared_ptr<SceneRecord> active_;
  std::vector<LoadRequest> loads_;
  std::vector<UnloadRequest> unloads_;
  SceneRecord* buildTarget_ = nullptr;
  int nextHandle_ = 1;
  int unloadingDepth_ = 0;
};

}  // namespace engine
