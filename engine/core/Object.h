#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;
class Transform;
struct Quaternion;
struct Vector3;

// What a weak handle looks at: the target while it lives, nothing once it was destroyed.
struct ObjectLife {
  Object* target = nullptr;
};

// Base of everything the engine hands out by handle: scene objects and their components. An object
// has an identity (instance id) and a life that ends when the engine destroys it; Ref<T> watches it.
//
// The static helpers below are reachable unqualified from inside any component (Destroy(gameObject()),
// Instantiate(prefab, position, rotation, parent), FindObjectOfType<T>()), and as engine:: free
// functions everywhere else.
class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return instanceId_; }
  // False once the engine has destroyed the object (its handles read as empty from then on).
  bool IsAlive() const { return life_->target != nullptr; }
  const std::shared_ptr<ObjectLife>& life() const { return life_; }

  // Destroys a scene object (with its children) or a component at the end of this frame, or
  // `delaySeconds` of game time later. Until then it is still there and still found.
  static void Destroy(Object* target, float delaySeconds = 0.0f);

  // Clones a scene object tree (or a template). Awake and OnEnable of the clone run inside the call
  // when it is active; Start never does. The clone goes under `parent`, or into the active scene.
  // Each component is made fresh and gets the fields its type registered (THORNVALE_COMPONENT);
  // references into the cloned tree are moved onto the clone. Other members start as constructed.
  static GameObject* Instantiate(const GameObject* original);
  static GameObject* Instantiate(const GameObject* original, Transform* parent);
  static GameObject* Instantiate(const GameObject* original, const Vector3& position,
                                 const Quaternion& rotation, Transform* parent = nullptr);
  // Clones the component's object and returns the clone's matching component.
  template <class T>
  requires(!std::is_same_v<T, GameObject>) static T* Instantiate(const T* original,
                                                                 Transform* parent = nullptr) {
    return static_cast<T*>(InstantiateComponent(original, nullptr, nullptr, parent));
  }
  template <class T>
  requires(!std::is_same_v<T, GameObject>) static T* Instantiate(const T* original, const Vector3& position,
                                                                 const Quaternion& rotation,
                                                                 Transform* parent = nullptr) {
    return static_cast<T*>(InstantiateComponent(original, &position, &rotation, parent));
  }

  // The first component of type T on an object active in the hierarchy (enabled or not) across the
  // loaded scenes, in scene order, depth first.
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    VisitLoadedComponents(includeInactive, [&found](Component* c) {
      found = dynamic_cast<T*>(c);
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> all;
    VisitLoadedComponents(includeInactive, [&all](Component* c) {
      if (T* t = dynamic_cast<T*>(c)) all.push_back(t);
      return true;
    });
    return all;
  }

  // Calls `visit` for every component in the loaded scenes until it returns false.
  static void VisitLoadedComponents(bool includeInactive, const std::function<bool(Component*)>& visit);

 protected:
  Object();

 private:
  friend class World;
  static Component* InstantiateComponent(const Component* original, const Vector3* position,
                                         const Quaternion* rotation, Transform* parent);
  void EndLife() { life_->target = nullptr; }

  std::shared_ptr<ObjectLife> life_;
  int instanceId_;
};

inline void Destroy(Object* target, float delaySeconds = 0.0f) { Object::Destroy(target, delaySeconds); }
inline GameObject* Instantiate(const GameObject* original) { return Object::Instantiate(original); }
inline GameObject* Instantiate(const GameObject* original, Transform* parent) {
  return Object::Instantiate(original, parent);
}
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
template <class T>
requires(!std::is_same_v<T, GameObject>) T* Instantiate(const T* original, Transform* parent = nullptr) {
  return Object::Instantiate(original, parent);
}
template <class T>
requires(!std::is_same_v<T, GameObject>) T* Instantiate(const T* original, const Vector3& position,
                                                        const Quaternion& rotation,
                                                        Transform* parent = nullptr) {
  return Object::Instantiate(original, position, rotation, parent);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Object::FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Object::FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
