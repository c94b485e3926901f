#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetOperation.h"
#include "engine/assets/Sprite.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

// The asset store behind Addressables and Resources, one per engine (made when first used):
// the catalogue, the loads and their reference counts, the copies it made and tracks, and the
// templates the path loader read.
//
// Timing. Nothing completes inside the call that asked: each request completes in a later frame,
// after Update (before the routines resume), `completionDelay` frames after the frame it was asked
// in (1 by default: the next frame). Completions come in the order they were asked.
//
// References. Every load of an asset takes one reference on its shared load, and so does every copy
// the store makes of it. An asset stays loaded while it has references; when the last one is given
// back its load becomes invalid and the template is unloaded. A tracked copy gives its reference
// back when it is released (ReleaseInstance) or, failing that, at the end of the frame it is
// destroyed in. An untracked copy's reference is its maker's, given back by releasing the asset's
// load handle once for the copy.
class AssetStore : public std::enable_shared_from_this<AssetStore> {
 public:
  // The store of the current engine.
  static AssetStore& Current();
  // The folder the game ships its files in: $THORNVALE_SHARE_DIR unless set here. The catalogue is
  // its templates/catalogue.json, read when a store is made.
  static void SetShareDirectory(std::string path);
  static std::string ShareDirectory();
  // ShareDirectory()/templates.
  static std::string TemplatesDirectory();

  explicit AssetStore(Engine& engine);
  ~AssetStore();
  AssetStore(const AssetStore&) = delete;
  AssetStore& operator=(const AssetStore&) = delete;

  // Catalogue entries made at run time (tests, tools). An address registered again replaces the
  // entry; what was already loaded from it stays with the loads holding it.
  void RegisterTemplate(std::string address, nlohmann::json document, std::vector<std::string> keys = {});
  void RegisterTemplateFile(std::string address, std::string path, std::vector<std::string> keys = {});
  // An object someone else owns (it is never destroyed by the store).
  void RegisterTemplate(std::string address, GameObject* templateObject, std::vector<std::string> keys = {});
  void RegisterSprite(std::string address, Sprite sprite, std::vector<std::string> keys = {});
  AssetCatalogue& catalogue() { return catalogue_; }

  // Frames between a request and its completion (at least 1).
  void SetCompletionDelay(int frames);
  int completionDelay() const { return delay_; }

  // Requests (Addressables and Resources forward here).
  std::shared_ptr<AssetOperation> Load(std::string_view key, AssetKind kind);
  // `position`/`rotation` null: the copy keeps the template's own.
  std::shared_ptr<AssetOperation> Instantiate(std::string_view key, const Vector3* position,
                                              const Quaternion* rotation, Transform* parent, bool track);
  void Release(const std::shared_ptr<AssetOperation>& operation);
  bool ReleaseInstance(GameObject* instance);
  std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
  GameObject* LoadResource(std::string_view path);
  Sprite* LoadResourceSprite(std::string_view path);

  // What tests look at. References on the asset's live load (0 when it is not loaded).
  int ReferenceCount(std::string_view key);
  bool IsLoaded(std::string_view key);
  // Times the asset was read from its source.
  int LoadCount(std::string_view key);
  // References held on every asset together.
  int TotalReferenceCount() const;
  int pendingCount() const { return static_cast<int>(pending_.size()); }
  int trackedInstanceCount() const { return static_cast<int>(tracked_.size()); }

  // For AssetOperation.
  void AddCompletedCallback(const std::shared_ptr<AssetOperation>& operation, std::function<void()> callback);
  void CompleteNow(const std::shared_ptr<AssetOperation>& operation);

 private:
  struct Task {
    std::uint64_t due;
    std::shared_ptr<AssetOperation> operation;
    std::function<void()> callback;  // empty: complete `operation`
  };
  struct TrackedInstance {
    Ref<GameObject> instance;
    std::shared_ptr<AssetOperation> load;
  };

  void Attach();
  void Queue(const std::shared_ptr<AssetOperation>& operation);
  void Deliver();
  void Sweep();
  void Run(Task& task);
  void CompleteLoad(AssetOperation& load);
  // False while the template's load has not completed yet.
  bool CompleteInstantiate(AssetOperation& instantiate);
  void Finish(AssetOperation& operation, AsyncOperationStatus status, std::string error);
  void GiveBack(AssetOperation& load);
  void Unload(AssetEntry& entry);
  bool EnsureLoaded(AssetEntry& entry, std::string& error);
  const nlohmann::json* Document(const std::string& path, std::string& error);
  bool MayDestroyObjects() const;

  Engine* engine_;
  std::weak_ptr<void> binding_;
  EventToken hooks_[3] = {0, 0, 0};
  std::uint64_t frame_ = 0;
  int delay_ = 1;
  AssetCatalogue catalogue_;
  std::vector<Task> pending_;
  std::unordered_map<int, TrackedInstance> tracked_;
  std::unordered_map<std::string, nlohmann::json> documents_;
  std::unordered_map<std::string, Ref<GameObject>> resources_;
  std::unordered_map<std::string, std::shared_ptr<Sprite>> resourceSprites_;
};

}  // namespace engine
