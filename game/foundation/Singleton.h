#pragma once

#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

// Access to the one live component of type T: the first access finds it in the loaded scenes, or
// makes an object "(singleton) T" that holds a new one. The hub derives from it.
template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance();
  // The live instance when there is one, found as Instance finds it; never makes one, and nothing once
  // the application quits.
  static T* Existing();

  // Raised when the application quits; from then on Instance gives nothing.
  static bool applicationIsQuitting;

  void OnApplicationQuit() override { applicationIsQuitting = true; }
  void OnDestroy() override;

  // The name the log texts and the made object carry.
  // (The type's registered name: game types live in the global namespace, so it is the full name.)
  static std::string TypeName() { return engine::ComponentType::Of<T>().name(); }

 private:
  static engine::Ref<T> _instance;
  static std::mutex _lock;
  // The frame in which the held instance was destroyed, or -1. While scenes are torn down their
  // components may still reach for the instance (to unsubscribe); making a new one then would leave
  // a stray object behind for the next scene, so nothing is made in that frame.
  static long long lostFrame;
};

template <class T>
bool Singleton<T>::applicationIsQuitting = false;
template <class T>
engine::Ref<T> Singleton<T>::_instance;
template <class T>
std::mutex Singleton<T>::_lock;
template <class T>
long long Singleton<T>::lostFrame = -1;

template <class T>
T* Singleton<T>::Instance() {
  if (applicationIsQuitting) {
    engine::Log::Warning(
        "[Singleton] Instance '{}' already destroyed on application quit. Won't create again - "
        "returning null.",
        TypeName());
    return nullptr;
  }
  std::lock_guard<std::mutex> guard(_lock);
  if (!_instance) {
    const auto found = engine::FindObjectsOfType<T>();
    if (!found.empty()) {
      _instance = found.front();
      if (found.size() > 1) {
        engine::Log::Error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
            "Reopenning "
            "the scene might fix it.");
        return _instance.get();
      }
    } else {
      if (lostFrame == engine::Time::frameCount() || engine::SceneManager::isUnloadingScene()) return nullptr;
      engine::GameObject* singleton = engine::GameObject::Create("(singleton) " + TypeName());
      _instance = singleton->AddComponent<T>();
    }
  }
  return _instance.get();
}

template <class T>
T* Singleton<T>::Existing() {
  if (applicationIsQuitting) return nullptr;
  std::lock_guard<std::mutex> guard(_lock);
  if (!_instance) {
    const auto found = engine::FindObjectsOfType<T>();
    if (found.empty()) return nullptr;
    _instance = found.front();
  }
  return _instance.get();
}

template <class T>
void Singleton<T>::OnDestroy() {
  if (_instance.get() == static_cast<T*>(this)) lostFrame = engine::Time::frameCount();
}
