/*
 * Requests for templates and sprites become operations queued in pending_ with a due frame, and
 * three frame hooks move them along: one advances frame_, one runs what is due, one collects
 * tracked copies that were destroyed. Loads of one catalogue entry share a counted operation, and
 * an instantiation holds such a load as its dependency. When the count reaches zero the load turns
 * invalid and the entry drops its object or sprite. The path loader stands apart: it reads at
 * once, caches what it read and counts no references.
 */
#include "engine/assets/AssetStore.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneReader.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Empty means no override, so ShareDirectory goes on to the environment.
std::string& ShareDirectoryOverride() {
  static std::string path;
  return path;
}

// One slot for the whole process; Current() decides whether the store in it still fits the running
// engine.
std::shared_ptr<AssetStore>& CurrentStore() {
  static std::shared_ptr<AssetStore> store;
  return store;
}

const char* KindName(AssetKind kind) {
  return kind == AssetKind::GameObject ? "an object template" : "a sprite";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// One store per engine

AssetStore& AssetStore::Current() {
  Engine& engine = Engine::Current();
  std::shared_ptr<AssetStore>& store = CurrentStore();
  // A store belongs to the engine whose frame hooks it is in; once that engine has gone (its hooks
  // with it), the next engine gets a fresh store.
  if (!store || store->engine_ != &engine || store->binding_.expired()) {
    // The binding test catches a new engine built at the old one's address, which the pointer
    // comparison alone would take for the same engine.
    store.reset();
    store = std::make_shared<AssetStore>(engine);
    // This cannot happen in the constructor: weak_from_this() gives an empty pointer until
    // make_shared has finished.
    store->Attach();
  }
  return *store;
}

void AssetStore::SetShareDirectory(std::string path) { ShareDirectoryOverride() = std::move(path); }

std::string AssetStore::ShareDirectory() {
  if (!ShareDirectoryOverride().empty()) return ShareDirectoryOverride();
  // A variable that is set but empty counts as not set.
  if (const char* fromEnvironment = std::getenv("THORNVALE_SHARE_DIR"); fromEnvironment && *fromEnvironment)
    return fromEnvironment;
  return {};
}

std::string AssetStore::TemplatesDirectory() {
  const std::string share = ShareDirectory();
  // Without the empty check the result would be the relative path "templates", looked up in the
  // working directory.
  return share.empty() ? std::string() : (std::filesystem::path(share) / "templates").string();
}

AssetStore::AssetStore(Engine& engine) : engine_(&engine) {
  const std::string templates = TemplatesDirectory();
  static bool toldOnce = false;
  if (templates.empty()) {
    // The flag is static, so the warning comes once per process even though each new engine gets a
    // new store.
    if (!std::exchange(toldOnce, true))
      Log::Warning("Addressables: no share folder set (THORNVALE_SHARE_DIR); only registered assets exist");
  } else {
    catalogue_.ReadFile((std::filesystem::path(templates) / "catalogue.json").string(), templates);
  }
}

AssetStore::~AssetStore() {
  // When the engine is still there (a store replaced while it runs), take the hooks out of it.
  // Objects the store made belong to the engine, which frees them when it goes.
  if (!binding_.expired() && Engine::CurrentOrNull() == engine_)
    for (EventToken token : hooks_) engine_->RemoveFrameHook(token);
}

void AssetStore::Attach() {
  // The token lives in the hooks: when the engine drops them (it is being destroyed), the binding
  // expires and this store is known to be stale.
  auto token = std::make_shared<int>(0);
  // Once this returns, only the three hooks own the token; binding_ merely watches it.
  binding_ = token;
  // The hooks hold the store weakly, so they do not keep a replaced store alive.
  std::weak_ptr<AssetStore> self = weak_from_this();
  // Counting in the input phase gives the later phases of a frame the same number, which due
  // frames are compared with.
  hooks_[0] = engine_->AddFrameHook(FramePhase::Input, [self, token] {
    if (auto store = self.lock()) ++store->frame_;
  });
  hooks_[1] = engine_->AddFrameHook(FramePhase::PostUpdate, [self, token] {
    if (auto store = self.lock()) store->Deliver();
  });
  hooks_[2] = engine_->AddFrameHook(FramePhase::EndOfFrame, [self, token] {
    if (auto store = self.lock()) store->Sweep();
  });
}

// ---------------------------------------------------------------------------------------------
// Catalogue additions

void AssetStore::RegisterTemplate(std::string address, nlohmann::json document,
                                  std::vector<std::string> keys) {
  AssetEntry entry;
  entry.address = std::move(address);
  entry.keys = std::move(keys);
  entry.source = AssetEntry::Source::TemplateDocument;
  entry.document = std::move(document);
  catalogue_.Add(std::move(entry));
}

// The file is not opened here. A wrong path shows up as a failed load when a request completes.
void AssetStore::RegisterTemplateFile(std::string address, std::string path, std::vector<std::string> keys) {
  AssetEntry entry;
  entry.address = std::move(address);
  entry.keys = std::move(keys);
  entry.source = AssetEntry::Source::TemplateFile;
  entry.path = std::move(path);
  catalogue_.Add(std::move(entry));
}

// The object may be destroyed before it is asked for; EnsureLoaded checks that at load time, and
// marks it as not owned so that Unload leaves it alone.
void AssetStore::RegisterTemplate(std::string address, GameObject* templateObject,
                                  std::vector<std::string> keys) {
  AssetEntry entry;
  entry.address = std::move(address);
  entry.keys = std::move(keys);
  entry.source = AssetEntry::Source::TemplateObject;
  entry.registeredObject = templateObject;
  catalogue_.Add(std::move(entry));
}

void AssetStore::RegisterSprite(std::string address, Sprite sprite, std::vector<std::string> keys) {
  AssetEntry entry;
  entry.address = std::move(address);
  entry.keys = std::move(keys);
  entry.kind = AssetKind::Sprite;
  entry.source = AssetEntry::Source::SpriteValue;
  entry.spriteValue = std::move(sprite);
  catalogue_.Add(std::move(entry));
}

// With 0, a request made in Update would complete in the same frame. Tasks already queued keep the
// due frame they have.
void AssetStore::SetCompletionDelay(int frames) { delay_ = std::max(1, frames); }

// ---------------------------------------------------------------------------------------------
// Requests

std::shared_ptr<AssetOperation> AssetStore::Load(std::string_view key, AssetKind kind) {
  AssetEntry* entry = catalogue_.Find(key);
  // A live load is shared whether it is still pending or already done. Three requests for "House"
  // return one operation holding three references, and the third release unloads it.
  if (entry && entry->kind == kind && entry->load && entry->load->valid()) {
    ++entry->load->referenceCount_;
    return entry->load;
  }
  auto load =
      std::make_shared<AssetOperation>(AssetOperation::Kind::Load, kind, std::string(key), weak_from_this());
  // A null entry or one of another kind is still queued, so the caller hears of the failure
  // through the operation. The load keeps this pointer, so an entry must stay in place while loads
  // refer to it.
  load->entry_ = entry;
  // A request of the wrong kind must not take the place of the entry's proper load.
  if (entry && entry->kind == kind) entry->load = load;
  Queue(load);
  return load;
}

std::shared_ptr<AssetOperation> AssetStore::Instantiate(std::string_view key, const Vector3* position,
                                                        const Quaternion* rotation, Transform* parent,
                                                        bool track) {
  // The copy's reference on its template is one more load of it.
  std::shared_ptr<AssetOperation> load = Load(key, AssetKind::GameObject);
  auto instantiate = std::make_shared<AssetOperation>(
      AssetOperation::Kind::Instantiate, AssetKind::GameObject, std::string(key), weak_from_this());
  instantiate->dependency_ = std::move(load);
  instantiate->hasPlacement_ = position != nullptr;
  if (position) instantiate->position_ = *position;
  if (rotation) instantiate->rotation_ = *rotation;
  instantiate->parent_ = parent;
  // parent_ reads as null once the parent is destroyed; the flag lets CompleteInstantiate tell a
  // lost parent from none given.
  instantiate->hasParent_ = parent != nullptr;
  instantiate->track_ = track;
  // The load was queued earlier, so when both are due in the same frame the template is ready
  // before the copy is made.
  Queue(instantiate);
  return instantiate;
}

void AssetStore::Release(const std::shared_ptr<AssetOperation>& operation) {
  if (!operation || !operation->valid()) return;
  // Releasing a load gives back one reference; the other holders keep a valid operation.
  if (operation->kind_ == AssetOperation::Kind::Load) {
    GiveBack(*operation);
    return;
  }
  // Releasing an instantiation releases its copy. One still pending gives its reference back when
  // its turn comes and makes no copy.
  operation->valid_ = false;
  operation->callbacks_.clear();
  if (!operation->isDone()) return;
  // ReleaseInstance destroys a tracked copy and gives its reference back. A copy it does not know
  // is destroyed here, and its reference stays with its maker.
  if (GameObject* copy = operation->object_.get(); copy && !ReleaseInstance(copy) && MayDestroyObjects())
    Object::Destroy(copy);
}

bool AssetStore::ReleaseInstance(GameObject* instance) {
  if (!instance) return false;
  auto it = tracked_.find(instance->GetInstanceID());
  if (it == tracked_.end()) return false;
  // The load is taken out and the record erased before anything else, so neither a second call nor
  // Sweep can give the same reference back twice.
  std::shared_ptr<AssetOperation> load = std::move(it->second.load);
  const bool alive = static_cast<bool>(it->second.instance);
  tracked_.erase(it);
  if (alive && MayDestroyObjects()) Object::Destroy(instance);
  GiveBack(*load);
  return true;
}

// What LoadResource and LoadResourceSprite have cached is not touched.
std::shared_ptr<AsyncOperation> AssetStore::UnloadUnusedAssets() {
  auto operation = std::make_shared<AsyncOperation>();
  std::weak_ptr<AssetStore> self = weak_from_this();
  // This is due on the next frame whatever delay_ is. The task has no operation, so Run makes no
  // validity check, and the callback keeps the returned operation alive if the caller drops it.
  pending_.push_back({frame_ + 1, nullptr, [self, operation] {
                        if (auto store = self.lock()) {
                          // Templates go as soon as nothing holds them; what is left to drop are the
                          // documents kept for assets that are not loaded now.
                          for (const AssetEntry& entry : store->catalogue_.entries())
                            if (!entry.load && entry.source == AssetEntry::Source::TemplateFile)
                              store->documents_.erase(entry.path);
                        }
                        operation->Complete();
                      }});
  return operation;
}

GameObject* AssetStore::LoadResource(std::string_view path) {
  const std::string key(path);
  // A cached template that has since been destroyed reads as empty and is read again.
  if (auto it = resources_.find(key); it != resources_.end() && it->second) return it->second.get();
  const std::string templates = TemplatesDirectory();
  if (templates.empty()) return nullptr;
  const std::string file = (std::filesystem::path(templates) / (key + ".json")).string();
  std::error_code ignored;
  // A path without a file is an ordinary miss and returns null without a log line; a file that
  // cannot be read is logged below.
  if (!std::filesystem::is_regular_file(file, ignored)) return nullptr;
  std::string error;
  const nlohmann::json* document = Document(file, error);
  GameObject* loaded = nullptr;
  if (document) {
    try {
      loaded = SceneReader::ReadTemplate(*document, file);
    } catch (const std::exception& e) {
      error = e.what();
    }
  }
  // Failures are not put in resources_, so the next call tries again.
  if (!loaded) {
    Log::Error("Resources: cannot read the template at \"{}\": {}", key, error);
    return nullptr;
  }
  resources_[key] = loaded;
  return loaded;
}

Sprite* AssetStore::LoadResourceSprite(std::string_view path) {
  const std::string key(path);
  if (auto it = resourceSprites_.find(key); it != resourceSprites_.end()) return it->second.get();
  const std::string share = ShareDirectory();
  if (share.empty()) return nullptr;
  // The templates folder is searched first, so its image wins when both folders have one at this
  // path.
  for (const std::filesystem::path& root :
       {std::filesystem::path(TemplatesDirectory()), std::filesystem::path(share)}) {
    const std::filesystem::path file = root / (key + ".png");
    std::error_code ignored;
    if (std::filesystem::is_regular_file(file, ignored)) {
      // The name is the file name without folder or extension: "Icons/Sword" gives "Sword". The
      // image itself is not opened.
      auto sprite = std::make_shared<Sprite>(Sprite{file.stem().string(), file.string()});
      resourceSprites_[key] = sprite;
      // The cache shares ownership and its entries are not removed, so the plain pointer stays
      // good for the store's life.
      return sprite.get();
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// What tests look at

int AssetStore::ReferenceCount(std::string_view key) {
  AssetEntry* entry = catalogue_.Find(key);
  return entry && entry->load && entry->load->valid() ? entry->load->referenceCount_ : 0;
}

bool AssetStore::IsLoaded(std::string_view key) {
  AssetEntry* entry = catalogue_.Find(key);
  // A load that is still pending does not count; the object or sprite must be there.
  return entry && (entry->loadedObject || entry->loadedSprite);
}

// Shared loads do not raise this, and unloading does not reset it: load, release to zero and load
// again gives 2.
int AssetStore::LoadCount(std::string_view key) {
  AssetEntry* entry = catalogue_.Find(key);
  return entry ? entry->loadCount : 0;
}

int AssetStore::TotalReferenceCount() const {
  int total = 0;
  for (const AssetEntry& entry : catalogue_.entries())
    if (entry.load && entry.load->valid()) total += entry.load->referenceCount_;
  return total;
}

// ---------------------------------------------------------------------------------------------
// Completion

void AssetStore::AddCompletedCallback(const std::shared_ptr<AssetOperation>& operation,
                                      std::function<void()> callback) {
  if (!operation || !operation->valid()) return;
  // A finished operation will not run its list again, so a late listener gets a task of its own
  // for the next frame. Run drops it if the operation has been released by then.
  if (operation->isDone())
    pending_.push_back({frame_ + 1, operation, std::move(callback)});
  else
    operation->callbacks_.push_back(std::move(callback));
}

void AssetStore::CompleteNow(const std::shared_ptr<AssetOperation>& operation) {
  if (!operation || operation->isDone()) return;
  if (operation->kind_ == AssetOperation::Kind::Load) {
    CompleteLoad(*operation);
    return;
  }
  // The copy needs its template, so the load is forced first and CompleteInstantiate then has no
  // reason to ask for a retry. The queued tasks stay in pending_ and are skipped when due.
  if (operation->dependency_ && !operation->dependency_->isDone()) CompleteLoad(*operation->dependency_);
  CompleteInstantiate(*operation);
}

void AssetStore::Queue(const std::shared_ptr<AssetOperation>& operation) {
  // Asked in frame 10 with a delay of 1, the task is due in frame 11. The empty callback marks it
  // as one that completes its operation.
  pending_.push_back({frame_ + static_cast<std::uint64_t>(delay_), operation, {}});
}

void AssetStore::Deliver() {
  if (pending_.empty()) return;
  std::vector<Task> due;
  std::vector<Task> later;
  // Both lists keep the order of pending_, which is what makes completions come in the order of
  // the requests.
  for (Task& task : pending_) (task.due <= frame_ ? due : later).push_back(std::move(task));
  // This must be in place before the first task runs, since tasks push to pending_; assigning it
  // afterwards would lose those requests.
  pending_ = std::move(later);
  // Requests made while these run land in pending_ for a later frame.
  for (Task& task : due) Run(task);
}

void AssetStore::Run(Task& task) {
  if (task.callback) {
    // The operation was released after the listener was added, so the listener is dropped.
    if (task.operation && !task.operation->valid()) return;
    CallbackGuard::Run("Addressables completion", task.callback);
    return;
  }
  AssetOperation& operation = *task.operation;
  if (operation.isDone()) return;  // completed early by WaitForCompletion
  if (operation.kind_ == AssetOperation::Kind::Load) {
    CompleteLoad(operation);
  } else if (!CompleteInstantiate(operation)) {
    // The template is not ready, which can happen when the delay was shortened between the two
    // requests. The copy is tried again next frame.
    pending_.push_back({frame_ + 1, task.operation, {}});
  }
}

void AssetStore::CompleteLoad(AssetOperation& load) {
  if (load.isDone()) return;
  // Every reference was given back before the load's turn. It is marked done without reading
  // anything, and GiveBack has already cleared its listeners.
  if (!load.valid_) {
    load.Complete();
    return;
  }
  AssetEntry* entry = load.entry_;
  std::string error;
  if (!entry) {
    error = fmt::format("no asset has the address \"{}\"", load.key_);
  } else if (entry->kind != load.assetKind_) {
    // Asking for an object template at a sprite's address reads: is a sprite, not an object
    // template.
    error = fmt::format("the asset at address \"{}\" is {}, not {}", load.key_, KindName(entry->kind),
                        KindName(load.assetKind_));
  } else {
    EnsureLoaded(*entry, error);
  }
  if (!error.empty()) {
    Log::Error("Addressables: cannot load \"{}\": {}", load.key_, error);
    // A later request tries the source again.
    if (entry && entry->load.get() == &load) entry->load.reset();
    Finish(load, AsyncOperationStatus::Failed, std::move(error));
    return;
  }
  load.object_ = entry->loadedObject;
  load.sprite_ = entry->loadedSprite;
  Finish(load, AsyncOperationStatus::Succeeded, {});
}

bool AssetStore::CompleteInstantiate(AssetOperation& instantiate) {
  std::shared_ptr<AssetOperation> load = instantiate.dependency_;
  // Release left the template's reference in place for a pending copy, so it is given back here.
  if (!instantiate.valid_) {
    if (load) GiveBack(*load);
    instantiate.dependency_.reset();
    instantiate.Complete();
    return true;
  }
  if (load && !load->isDone()) return false;
  GameObject* original = load ? load->ResultAs<GameObject>() : nullptr;
  if (!original) {
    std::string error = load && !load->error_.empty()
                            ? load->error_
                            : fmt::format("the template \"{}\" is not loaded", instantiate.key_);
    // No copy exists to hold the reference, so it goes back now. The load's error was copied
    // beforehand, so the caller sees why the template failed.
    if (load) GiveBack(*load);
    Finish(instantiate, AsyncOperationStatus::Failed, std::move(error));
    return true;
  }
  Transform* parent = instantiate.parent_.get();
  if (instantiate.hasParent_ && !parent) {
    Log::Warning("Addressables: the parent for a copy of \"{}\" is gone; the copy goes into the scene",
                 instantiate.key_);
  }
  GameObject* copy = instantiate.hasPlacement_
                         ? Object::Instantiate(original, instantiate.position_, instantiate.rotation_, parent)
                         : Object::Instantiate(original, parent);
  instantiate.object_ = copy;
  // From here the record holds the copy's reference on its template. It is made before Finish runs
  // the listeners, so a listener can already release the copy.
  if (instantiate.track_) tracked_[copy->GetInstanceID()] = TrackedInstance{copy, load};
  Finish(instantiate, AsyncOperationStatus::Succeeded, {});
  return true;
}

void AssetStore::Finish(AssetOperation& operation, AsyncOperationStatus status, std::string error) {
  // Status and error are set before Complete, so whoever it wakes sees the final outcome.
  operation.status_ = status;
  operation.error_ = std::move(error);
  // Keeps the operation alive while its listeners run, whoever they release.
  std::shared_ptr<AssetOperation> keep =
      std::static_pointer_cast<AssetOperation>(operation.shared_from_this());
  operation.Complete();
  // A listener that releases the operation clears callbacks_, so the loop runs over a list of its
  // own.
  auto callbacks = std::move(operation.callbacks_);
  operation.callbacks_.clear();
  for (auto& callback : callbacks) {
    // Once a listener has released the operation, the listeners after it are not called.
    if (!operation.valid_) break;
    CallbackGuard::Run("Addressables completion", callback);
  }
}

void AssetStore::Sweep() {
  // Tracked copies destroyed this frame without being released give their references back.
  for (auto it = tracked_.begin(); it != tracked_.end();) {
    if (it->second.instance) {
      ++it;
      continue;
    }
    std::shared_ptr<AssetOperation> load = std::move(it->second.load);
    it = tracked_.erase(it);
    GiveBack(*load);
  }
}

void AssetStore::GiveBack(AssetOperation& load) {
  if (!load.valid_) return;
  // From 2 to 1 nothing else happens; from 1 to 0 the load ends.
  if (--load.referenceCount_ > 0) return;
  // All handles share this operation, so they turn invalid together, and any further give-back
  // stops at the check above.
  load.valid_ = false;
  load.callbacks_.clear();
  AssetEntry* entry = load.entry_;
  // A failed load has already been taken off its entry, which may hold a newer load by now; that
  // one must not be unloaded.
  if (entry && entry->load.get() == &load) Unload(*entry);
}

void AssetStore::Unload(AssetEntry& entry) {
  // This may be the last pointer to the load, so it is held until the entry is cleared.
  std::shared_ptr<AssetOperation> keep = std::move(entry.load);
  entry.load.reset();
  if (entry.ownsLoadedObject && entry.loadedObject && MayDestroyObjects())
    Object::Destroy(entry.loadedObject.get());
  // The reference is dropped even when nothing was destroyed, as for a registered object or while
  // the engine tears down.
  entry.loadedObject.reset();
  entry.ownsLoadedObject = false;
  entry.loadedSprite.reset();
}

bool AssetStore::EnsureLoaded(AssetEntry& entry, std::string& error) {
  if (entry.kind == AssetKind::Sprite) {
    if (entry.loadedSprite) return true;
    if (entry.source == AssetEntry::Source::SpriteValue) {
      entry.loadedSprite = std::make_shared<Sprite>(entry.spriteValue);
    } else {
      // Only the presence of the image is checked; its contents are not read.
      std::error_code ignored;
      if (!std::filesystem::is_regular_file(entry.path, ignored)) {
        error = fmt::format("its image '{}' is missing", entry.path);
        return false;
      }
      entry.loadedSprite = std::make_shared<Sprite>(Sprite{entry.address, entry.path});
    }
    ++entry.loadCount;
    return true;
  }
  // An object destroyed by someone else reads as empty here, so its source is read again.
  if (entry.loadedObject) return true;
  GameObject* loaded = nullptr;
  bool owns = true;
  // Reading a template can throw; the exception becomes an error text, so one bad asset fails its
  // own load and does not stop the tasks after it.
  try {
    switch (entry.source) {
      case AssetEntry::Source::TemplateObject:
        loaded = entry.registeredObject.get();
        owns = false;
        if (!loaded) error = "its registered template object has been destroyed";
        break;
      case AssetEntry::Source::TemplateDocument:
        loaded = SceneReader::ReadTemplate(entry.document, entry.address);
        break;
      case AssetEntry::Source::TemplateFile:
        if (const nlohmann::json* document = Document(entry.path, error))
          loaded = SceneReader::ReadTemplate(*document, entry.path);
        break;
      default:
        error = "it is not an object template";
        break;
    }
  } catch (const std::exception& e) {
    error = e.what();
    loaded = nullptr;
  }
  if (!loaded) {
    // CompleteLoad goes by the text and ignores the returned bool, so a failure must not leave the
    // error empty.
    if (error.empty()) error = "its template could not be read";
    return false;
  }
  entry.loadedObject = loaded;
  entry.ownsLoadedObject = owns;
  ++entry.loadCount;
  return true;
}

const nlohmann::json* AssetStore::Document(const std::string& path, std::string& error) {
  // Pointers to the map's elements survive later insertions; they end when UnloadUnusedAssets
  // erases the document.
  if (auto it = documents_.find(path); it != documents_.end()) return &it->second;
  try {
    // A read that throws stores nothing, so a missing or broken file is tried again next time.
    return &documents_.emplace(path, SceneReader::ReadFile(path)).first->second;
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
}

bool AssetStore::MayDestroyObjects() const {
  Engine* current = Engine::CurrentOrNull();
  // engine_ is not null, so the first test also rules out a null current before tearingDown() is
  // called.
  return current == engine_ && !binding_.expired() && !current->tearingDown();
}

}  // namespace engine
