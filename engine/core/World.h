#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/FieldBinding.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class Engine;
class GameObject;
class Object;
class SceneRecord;
class Transform;
struct Quaternion;
struct Vector3;

// Owns every scene object and carries out the lifecycle rules: waking (Awake, OnEnable), Start,
// the per-frame phases, activation and enabling, reparenting, cloning and deferred destruction.
class World {
 public:
  explicit World(Engine& engine);
  ~World();

  // A new active object at the root of `scene` (nullptr: outside every scene, for templates).
  GameObject* CreateObject(std::string name, SceneRecord* scene);
  void AttachComponent(GameObject& object, std::unique_ptr<Component> component, const ComponentType& type);

  // While suspended (a scene or template being built), new objects and components do not wake.
  void SuspendWaking() { ++wakeSuspended_; }
  void ResumeWaking() { --wakeSuspended_; }
  // Awake, then OnEnable, component by component, for every object active in the hierarchy in
  // these trees; lower execution order first, tree order otherwise.
  void Wake(const std::vector<GameObject*>& roots);

  void SetActive(GameObject& object, bool active);
  void SetEnabled(Component& component, bool enabled);
  void SetParent(Transform& child, Transform* parent, bool worldPositionStays);
  void SetSiblingIndex(Transform& child, int index);
  void MoveToScene(GameObject& root, SceneRecord* scene);
  void MarkTemplate(GameObject& root);

  // Building from scene data, without callbacks (waking is suspended meanwhile): a new object under
  // `parent`, an object's own active flag, and the active flags of a finished tree.
  GameObject* CreateChild(std::string name, Transform& parent);
  void SetActiveSelfQuietly(GameObject& object, bool active);
  void SettleActive(GameObject& root);

  GameObject* Clone(const GameObject& original, Transform* parent, const Vector3* position,
                    const Quaternion* rotation, CloneMap* map = nullptr);

  void Destroy(Object* target, float delaySeconds);
  // Step 9: carries out the destroys due this frame.
  void ProcessDestroys();
  // At once, with OnDisable and OnDestroy (scene unloads).
  void DestroyNow(GameObject& object);

  void RunStarts();
  void RunPhase(ComponentPhase phase);
  // A component whose phase override could not be seen at compile time calls this from
  // Component's default body: it leaves the phase.
  void LeavePhase(Component& component, ComponentPhase phase);

  void BroadcastQuit();
  void BroadcastPause(bool paused);

  // Deletes every remaining object without callbacks (engine shutdown, after the scenes went).
  void DeleteAll();
  std::size_t objectCount() const { return objects_.size(); }

  // Counts every change to what the loaded scenes hold and in which order: objects made, moved in the
  // hierarchy or between scenes, or deleted; components added or removed; tags set; scenes loaded or
  // unloaded (activation and enabling are not counted). Shared by every engine of the process, so a
  // list kept against one value is never taken for another engine's.
  static std::uint64_t structureVersion() { return structureVersion_; }
  static void StructureChanged() { ++structureVersion_; }

 private:
  struct PhaseEntry {
    Component* component;
    int order;
    std::uint64_t seq;
  };
  struct PhaseList {
    std::vector<PhaseEntry> entries;
    bool unsorted = false;
    int holes = 0;
  };
  struct DelayedDestroy {
    double due;
    std::uint64_t order;
    Ref<Object> target;
    bool operator>(const DelayedDestroy& o) const { return due != o.due ? due > o.due : order > o.order; }
  };

  void Broadcast(const char* callback, const std::function<void(Component&)>& call);
  void Enable(Component& c);
  void Disable(Component& c);
  void JoinPhases(Component& c);
  void LeavePhases(Component& c);
  void Awaken(Component& c);
  void RefreshActive(GameObject& object);
  void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);
  void DestroyComponentNow(Component& component);
  void DeleteObject(GameObject& object);
  void Detach(GameObject& object);
  bool ParentActive(const GameObject& object) const;
  void SetSceneRecursive(GameObject& object, SceneRecord* scene);
  std::string Describe(const Component& c, const char* callback) const;

  static inline std::uint64_t structureVersion_ = 1;
  Engine& engine_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  int wakeSuspended_ = 0;
  PhaseList phases_[3];
  int phaseDepth_ = 0;
  std::uint64_t phaseSeq_ = 0;
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<Object>> destroyQueue_;
  std::priority_queue<DelayedDestroy, std::vector<DelayedDestroy>, std::greater<DelayedDestroy>> delayed_;
  std::uint64_t delayedOrder_ = 0;
};

}  // namespace engine
