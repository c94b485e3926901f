#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

class SceneRecord;
class Transform;

// A scene object: a name, a tag, a layer, an active flag, a Transform and components. Objects are
// owned by the engine; hold them with Ref<GameObject> when they may be destroyed under you.
class GameObject : public Object {
 public:
  // A new object in the active scene (or under `parent`). Created active.
  static GameObject* Create(std::string name = "New Game Object");
  static GameObject* Create(std::string name, Transform* parent);

  // The active object at `path`: "Name" finds any active object of that name; "A/B/C" walks from
  // a root object named A ("/A/B" says A is a root too).
  static GameObject* Find(std::string_view path);
  // The first active object with the tag, or every one of them.
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Transform* transform() const { return transform_; }
  bool activeSelf() const { return activeSelf_; }
  // Active itself and every ancestor too (and not a template).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Active in the hierarchy under a root of a loaded scene: what the searches of the scenes reach.
  bool inPlay() const;
  // false: OnDisable at once on every enabled component here and on active descendants, and their
  // routines end. true: Awake (first time) and OnEnable.
  void SetActive(bool active);
  // The scene the object belongs to (an invalid Scene for templates).
  Scene scene() const;
  // Templates ("prefabs") live outside every scene, are never awake, and are only cloned.
  bool isTemplate() const;

  // Components. AddComponent on an active object runs Awake and OnEnable before it returns.
  template <class T>
  T* AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
    auto component = std::make_unique<T>();
    T* raw = component.get();
    Attach(std::move(component), ComponentType::Of<T>());
    return raw;
  }
  // Adds a component of a registered type by name; nullptr (and an error logged) if unknown.
  Component* AddComponent(std::string_view typeName);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> all;
    for (const auto& c : components_)
      if (T* t = dynamic_cast<T*>(c.get())) all.push_back(t);
    return all;
  }
  // This object, then its active descendants depth first (inactive ones too when asked).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitSubtree(includeInactive, [&found](const GameObject* o) {
      found = o->GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> all;
    VisitSubtree(includeInactive, [&all](const GameObject* o) {
      for (T* t : o->GetComponents<T>()) all.push_back(t);
      return true;
    });
    return all;
  }
  // This object, then its ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* o = this; o; o = o->parentObject())
      if (includeInactive || o->activeInHierarchy())
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  // The first component whose type is, or derives from, the registered type `typeName`.
  Component* GetComponent(std::string_view typeName) const;

  int componentCount() const { return static_cast<int>(components_.size()); }
  Component* GetComponentAt(int index) const { return components_[index].get(); }

  // Calls `visit` for every object of the loaded scenes (scene order, depth first) until it
  // returns false; inactive objects and their subtrees are skipped unless asked for.
  static void VisitLoadedObjects(bool includeInactive, const std::function<bool(const GameObject*)>& visit);
  // Calls `visit` on this object, then depth first on its descendants, until it returns false.
  // Without includeInactive, objects not active in the hierarchy (and so their subtrees) are skipped.
  void VisitSubtree(bool includeInactive, const std::function<bool(const GameObject*)>& visit) const;

 private:
  friend class World;
  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> component, const ComponentType& type);
  const GameObject* parentObject() const;
  bool VisitSubtreeImpl(bool includeInactive, const std::function<bool(const GameObject*)>& visit) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  bool templateRoot_ = false;
  SceneRecord* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;  // [0] is the Transform
  std::size_t worldSlot_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->template GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->template GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->template GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->template GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->template GetComponentInParent<T>(includeInactive);
}

}  // namespace engine

#include "engine/core/Transform.h"
