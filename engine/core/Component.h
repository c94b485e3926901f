#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
class ComponentType;
class GameObject;
class RoutineRecord;
class Transform;

// Behaviour attached to a scene object. Override the lifecycle methods you need; the engine calls
// them in the order its frame defines. A component that does not override Update, LateUpdate or
// FixedUpdate is never visited by that phase.
//
// A type may ask to wake before others by declaring `static constexpr int executionOrder = -100;`
// (lower runs first, 0 by default) - the hub does, so that it is filled before anyone reads it.
class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  // The scene object's name and tag.
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  // Disabling runs OnDisable at once (routines go on); enabling runs OnEnable, and Start later.
  void SetEnabled(bool enabled);
  // Enabled, and its object is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // The registered type name ("KingdomController") or, for unregistered types, the C++ name.
  const std::string& typeName() const;
  const ComponentType& type() const { return *type_; }

  // Shortcuts to the scene object's lookups.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // Lifecycle. Called by the engine inside a guard: an exception is logged and ends only the call.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update();
  virtual void LateUpdate();
  virtual void FixedUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationQuit() {}
  // Contacts of a trigger collider on this object, from the physics step of each fixed step:
  // Enter when `other` first touches it, Stay each step while it does, Exit when it stops or when
  // `other` is switched off or destroyed. `other` is never null.
  virtual void OnTriggerEnter(Collider* other) { (void)other; }
  virtual void OnTriggerStay(Collider* other) { (void)other; }
  virtual void OnTriggerExit(Collider* other) { (void)other; }

  // Routines. Starting runs the body at once up to its first wait. On an inactive object it logs an
  // error and starts nothing (the returned handle is empty). Routines belong to this component and
  // end when its object is deactivated or destroyed; disabling only the component leaves them running.
  Coroutine StartCoroutine(Routine routine);
  // Starts the routine registered under `name` (see RegisterRoutine).
  Coroutine StartCoroutine(const std::string& name);
  // Starts `routine` under `name`, so that StopCoroutine(name) can stop it later.
  Coroutine StartCoroutine(const std::string& name, Routine routine);
  // Stops every routine of this component started under `name`.
  void StopCoroutine(const std::string& name);
  void StopCoroutine(const Coroutine& handle);
  void StopAllCoroutines();
  // Makes a routine startable by name: RegisterRoutine("StartKingdom", [this] { return StartKingdom(); }).
  void RegisterRoutine(std::string name, std::function<Routine()> factory);
  bool HasRoutine(std::string_view name) const;
  // Number of this component's routines still running.
  int runningRoutineCount() const { return static_cast<int>(routines_.size()); }

 private:
  friend class World;
  friend class RoutineScheduler;
  friend class GameObject;

  struct NamedRoutine {
    std::string name;
    std::function<Routine()> factory;
  };

  GameObject* gameObject_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyPending_ = false;
  bool startQueued_ = false;
  int phaseSlot_[3] = {-1, -1, -1};
  std::vector<std::shared_ptr<RoutineRecord>> routines_;
  std::vector<NamedRoutine> namedRoutines_;
};

}  // namespace engine

// The lookup shortcuts above are defined with GameObject.
#include "engine/core/GameObject.h"
