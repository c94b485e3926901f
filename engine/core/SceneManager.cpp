/*
 * Static front for the scene system: calls look up the current engine and pass the work to its
 * SceneDirector or World, so no state is kept here. Loads by name are first turned into a build
 * index. Loads and unloads are queued for the director's end-of-frame pass, while CreateScene and
 * SetActiveScene act at once.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneDirector.h"
#include "engine/core/SceneRecord.h"
#include "engine/core/World.h"

namespace engine {

namespace {
SceneDirector& Director() { return Engine::Current().scenes(); }

// Logs the unknown name itself, so callers drop a negative index; passing it on to RequestLoad
// would log a second error.
int IndexOf(std::string_view name) {
  const int index = Director().FindBuildIndex(name);
  if (index < 0)
    Log::Error("Scene '{}' couldn't be loaded because it has not been added to the build settings", name);
  return index;
}
}  // namespace

// Replaces the whole list and with it the meaning of each build index, so no load should be
// waiting in the queue.
void SceneManager::SetBuildSettings(std::vector<BuildScene> scenes) {
  Director().buildSettings() = std::move(scenes);
}

int SceneManager::AddToBuildSettings(BuildScene scene) {
  auto& build = Director().buildSettings();
  build.push_back(std::move(scene));
  return static_cast<int>(build.size()) - 1;
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Director().buildSettings().size()); }

int SceneManager::GetBuildIndex(std::string_view name) { return Director().FindBuildIndex(name); }

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  const int index = IndexOf(name);
  if (index >= 0) Director().RequestLoad(index, mode, false);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  Director().RequestLoad(buildIndex, mode, false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  const int index = IndexOf(name);
  return index >= 0 ? Director().RequestLoad(index, mode, true) : nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  return Director().RequestLoad(buildIndex, mode, true);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const Scene& scene) {
  SceneRecord* record = scene.record();
  // An empty handle goes on as nullptr, and RequestUnload logs the error. A name that matches no
  // loaded scene ends up here the same way.
  return Director().RequestUnload(record ? record->shared_from_this() : nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  return UnloadSceneAsync(GetSceneByName(name));
}

Scene SceneManager::CreateScene(std::string name) { return Director().CreateScene(std::move(name)); }

Scene SceneManager::GetActiveScene() { return Director().active(); }

bool SceneManager::SetActiveScene(const Scene& scene) { return Director().SetActive(scene); }

int SceneManager::sceneCount() { return static_cast<int>(Director().loaded().size()); }

Scene SceneManager::GetSceneAt(int index) {
  const auto& loaded = Director().loaded();
  if (index < 0 || index >= static_cast<int>(loaded.size())) return Scene();
  return Scene(loaded[index]);
}

Scene SceneManager::GetSceneByName(std::string_view name) {
  // A scene loaded additively twice appears twice under one name; the earlier load is returned.
  for (const auto& s : Director().loaded())
    if (s->name == name) return Scene(s);
  return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
  // Scenes made at run time carry -1, so asking for -1 finds the first of those.
  for (const auto& s : Director().loaded())
    if (s->buildIndex == buildIndex) return Scene(s);
  return Scene();
}

void SceneManager::MoveGameObjectToScene(GameObject* object, const Scene& scene) {
  if (!object) return;
  Engine::Current().world().MoveToScene(*object, scene.record());
}

bool SceneManager::isUnloadingScene() {
  // May be asked when no engine exists, and the answer is then false.
  Engine* engine = Engine::CurrentOrNull();
  return engine && engine->scenes().unloading();
}

// The events belong to the current engine's director, so a handler added under one engine is not
// called by another.
Event<Scene, Scene>& SceneManager::activeSceneChanged() { return Director().activeSceneChanged; }
Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() { return Director().sceneLoaded; }
Event<Scene>& SceneManager::sceneUnloaded() { return Director().sceneUnloaded; }

}  // namespace engine
