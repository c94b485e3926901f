/*
 * Queues scene loads and unloads during a frame and carries them out in ProcessEndOfFrame, unloads
 * first. A load passes through Read, which parses its file, and Activate, which creates the
 * record, fills it and wakes its objects; a plain load does both in one pass, an async one over
 * several frames. loaded_ and active_ share ownership of the records, and unloadingDepth_ is above
 * zero while scenes are torn down. Callbacks may ask for more work meanwhile, so the loops run
 * over copies or moved-out lists.
 */
#include "engine/core/SceneDirector.h"

#include <algorithm>
#include <exception>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneReader.h"
#include "engine/core/SceneRecord.h"
#include "engine/core/TimeState.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Bounds the repeat passes over objects or scenes that keep appearing during teardown, so a
// callback that creates a new one each time cannot hang it.
constexpr int kMaxTeardownRounds = 100;
}  // namespace

SceneDirector::SceneDirector(Engine& engine) : engine_(engine) {}

SceneDirector::~SceneDirector() = default;

int SceneDirector::FindBuildIndex(std::string_view name) const {
  for (std::size_t i = 0; i < build_.size(); ++i)
    if (build_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<AsyncOperation> SceneDirector::RequestLoad(int buildIndex, LoadSceneMode mode, bool async) {
  // The request keeps only the index, and Read and Activate look the entry up again later, so the
  // build list must keep its entries in place while loads wait.
  if (buildIndex < 0 || buildIndex >= static_cast<int>(build_.size())) {
    Log::Error(
        "Scene with build index {} couldn't be loaded because it has not been added to the build settings",
        buildIndex);
    return nullptr;
  }
  LoadRequest request;
  request.buildIndex = buildIndex;
  request.mode = mode;
  // ProcessEndOfFrame tells the two kinds of load apart by this pointer, so a plain load returns
  // nullptr even when it was queued.
  if (async) request.operation = std::make_shared<AsyncOperation>();
  auto operation = request.operation;
  loads_.push_back(std::move(request));
  return operation;
}

std::shared_ptr<AsyncOperation> SceneDirector::RequestUnload(const std::shared_ptr<SceneRecord>& scene) {
  if (!scene || !scene->loaded) {
    Log::Error("UnloadSceneAsync: the scene is not loaded");
    return nullptr;
  }
  if (loaded_.size() <= 1) {
    Log::Error("UnloadSceneAsync: '{}' is the only loaded scene and cannot be unloaded", scene->name);
    return nullptr;
  }
  auto operation = std::make_shared<AsyncOperation>();
  unloads_.push_back({scene, operation});
  return operation;
}

Scene SceneDirector::CreateScene(std::string name, int buildIndex, std::string path) {
  auto record = std::make_shared<SceneRecord>();
  record->name = std::move(name);
  record->path = std::move(path);
  record->buildIndex = buildIndex;
  // Numbers start at 1, which keeps them apart from the 0 an empty Scene reports.
  record->handle = nextHandle_++;
  record->loaded = true;
  loaded_.push_back(record);
  World::StructureChanged();
  if (!active_) active_ = record;
  return Scene(record);
}

bool SceneDirector::SetActive(const Scene& scene) {
  SceneRecord* record = scene.record();
  if (!record || !record->loaded) {
    Log::Error("SetActiveScene: the scene is not loaded");
    return false;
  }
  ChangeActive(record->shared_from_this());
  return true;
}

void SceneDirector::ChangeActive(std::shared_ptr<SceneRecord> next) {
  auto previous = active_;
  active_ = std::move(next);
  // Setting the scene that is already active raises no event.
  if (previous != active_ && !engine_.tearingDown())
    activeSceneChanged.Invoke(Scene(previous), Scene(active_));
}

std::vector<SceneRecord*> SceneDirector::loadedRecords() const {
  std::vector<SceneRecord*> records;
  for (const auto& s : loaded_) records.push_back(s.get());
  return records;
}

SceneRecord* SceneDirector::targetForNewObjects() const {
  // A scene under construction comes first, so with an Additive load its objects do not land in
  // the active scene.
  if (buildTarget_) return buildTarget_;
  return active_ && active_->loaded ? active_.get() : nullptr;
}

void SceneDirector::Read(LoadRequest& request) {
  // Set even when the read fails, so an async request that waits for activation is not parsed
  // again each frame.
  request.read = true;
  const BuildScene& entry = build_[request.buildIndex];
  if (entry.builder) return;
  try {
    request.document = SceneReader::ReadFile(entry.path);
  } catch (const std::exception& e) {
    Log::Error("Scene '{}' couldn't be loaded: {}", entry.name, e.what());
    request.readFailed = true;
  }
}

void SceneDirector::Activate(LoadRequest& request) {
  // Checked before anything is unloaded: a file that cannot be read leaves the current scenes in
  // place, and the operation still completes so that nobody waits on it forever.
  if (request.readFailed) {
    if (request.operation) request.operation->Complete();
    return;
  }
  // A copy, because callbacks below can change the build list and leave a reference into it
  // dangling.
  const BuildScene entry = build_[request.buildIndex];
  World& world = engine_.world();
  auto previous = active_;
  if (request.mode == LoadSceneMode::Single) {
    for (auto& scene : std::vector<std::shared_ptr<SceneRecord>>(loaded_)) Unload(scene);
  }
  Scene scene = CreateScene(entry.name, request.buildIndex, entry.path);
  auto record = scene.record()->shared_from_this();
  // After a Single load's unloads active_ still points at an unloaded record, which CreateScene
  // does not replace. It is set directly, not through ChangeActive, because the event has to wait
  // until the new objects are awake.
  if (request.mode == LoadSceneMode::Single || !active_ || !active_->loaded) active_ = record;

  // Built whole before anything wakes, so that every Awake and OnEnable runs before any Start and
  // references into the scene are already set.
  world.SuspendWaking();
  buildTarget_ = record.get();
  if (entry.builder) {
    CallbackGuard::Run("the builder of scene '" + entry.name + "'", [&] { entry.builder(scene); });
  } else {
    SceneReader::ReadScene(request.document, scene, entry.path);
  }
  // Cleared before anything wakes: what an Awake creates goes to the active scene, which for an
  // Additive load may be another one.
  buildTarget_ = nullptr;
  world.ResumeWaking();
  world.Wake(std::vector<GameObject*>(record->roots));

  if (previous != active_) activeSceneChanged.Invoke(Scene(previous), Scene(active_));
  sceneLoaded.Invoke(scene, request.mode);
  if (request.operation) request.operation->Complete();
}

void SceneDirector::Unload(const std::shared_ptr<SceneRecord>& scene) {
  if (!scene->loaded) return;
  ++unloadingDepth_;
  scene->unloading = true;
  World& world = engine_.world();
  // Objects made while the scene goes down land in it too, and go with it.
  for (int round = 0; round < kMaxTeardownRounds && !scene->roots.empty(); ++round) {
    for (GameObject* root : std::vector<GameObject*>(scene->roots)) world.DestroyNow(*root);
  }
  scene->roots.clear();
  scene->loaded = false;
  World::StructureChanged();
  scene->unloading = false;
  // The parameter must not refer to an element of loaded_, since this line would overwrite it
  // while the event below still needs it. Callers pass an element of a copied list or a request's
  // own pointer.
  loaded_.erase(std::remove(loaded_.begin(), loaded_.end(), scene), loaded_.end());
  --unloadingDepth_;
  if (!engine_.tearingDown()) sceneUnloaded.Invoke(Scene(scene));
}

void SceneDirector::ProcessEndOfFrame() {
  if (!unloads_.empty()) {
    // Unloads asked for by callbacks land in the emptied unloads_ and wait for the next call.
    auto unloads = std::move(unloads_);
    unloads_.clear();
    for (auto& request : unloads) {
      // The same scene can be queued twice; the second request finds it gone and just completes.
      if (request.scene->loaded) {
        const bool wasActive = active_ == request.scene;
        Unload(request.scene);
        // The scene that has been loaded longest takes over, because CreateScene appends to the
        // list.
        if (wasActive) ChangeActive(loaded_.empty() ? nullptr : loaded_.front());
      }
      request.operation->Complete();
    }
  }
  if (loads_.empty()) return;
  const int frame = engine_.time().frameCount;
  auto loads = std::move(loads_);
  loads_.clear();
  std::vector<LoadRequest> waiting;
  for (auto& request : loads) {
    if (!request.operation) {
      Read(request);
      Activate(request);
      continue;
    }
    if (!request.read) {
      Read(request);
      request.operation->SetProgress(0.9f);
    }
    if (request.operation->allowSceneActivation()) {
      if (request.allowedSince < 0) request.allowedSince = frame;
      // Activation comes at least one frame after it is first seen allowed: seen in frame 10,
      // allowedSince is 10 and 10 > 10 fails, so frame 11 is the earliest.
      if (frame > request.allowedSince) {
        Activate(request);
        continue;
      }
    }
    waiting.push_back(std::move(request));
  }
  // Loads asked while these ran come after the ones still waiting.
  for (auto& request : loads_) waiting.push_back(std::move(request));
  loads_ = std::move(waiting);
}

void SceneDirector::TearDownAll() {
  // Held across the whole loop, so unloading() stays true between one scene and the next.
  ++unloadingDepth_;
  loads_.clear();
  unloads_.clear();
  for (int round = 0; round < kMaxTeardownRounds && !loaded_.empty(); ++round)
    for (auto& scene : std::vector<std::shared_ptr<SceneRecord>>(loaded_)) Unload(scene);
  active_.reset();
  --unloadingDepth_;
}

}  // namespace engine
