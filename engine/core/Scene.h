#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class SceneRecord;

// A handle to a scene: loaded, or one that was unloaded (then isLoaded() is false and it has no
// objects). Two handles are equal when they name the same load of a scene.
class Scene {
 public:
  Scene() = default;
  explicit Scene(std::shared_ptr<SceneRecord> record) : record_(std::move(record)) {}

  bool IsValid() const { return static_cast<bool>(record_); }
  const std::string& name() const;
  // Its index in the build settings; -1 for scenes made at run time.
  int buildIndex() const;
  // The scene file it was read from (empty for scenes built in code).
  const std::string& path() const;
  bool isLoaded() const;
  int rootCount() const;
  std::vector<GameObject*> GetRootGameObjects() const;
  // An id that stays the same for this load of the scene.
  int handle() const;

  friend bool operator==(const Scene& a, const Scene& b) { return a.record_ == b.record_; }

  SceneRecord* record() const { return record_.get(); }

 private:
  std::shared_ptr<SceneRecord> record_;
};

}  // namespace engine
