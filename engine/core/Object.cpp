/*
 * Gives each object its life block and instance id, and forwards destruction, cloning and searches
 * to the current engine's world and to GameObject. A null target or original returns early,
 * without touching the engine.
 */
#include "engine/core/Object.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {
int nextInstanceId = 1;
}  // namespace

Object::Object() : life_(std::make_shared<ObjectLife>()), instanceId_(nextInstanceId++) {
  life_->target = this;
}

// Handles share the block, so it can outlive the object; clearing the target makes them read as
// empty.
Object::~Object() { life_->target = nullptr; }

void Object::Destroy(Object* target, float delaySeconds) {
  if (!target) return;
  Engine::Current().world().Destroy(target, delaySeconds);
}

GameObject* Object::Instantiate(const GameObject* original) {
  if (!original) return nullptr;
  return Engine::Current().world().Clone(*original, nullptr, nullptr, nullptr);
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent) {
  if (!original) return nullptr;
  return Engine::Current().world().Clone(*original, parent, nullptr, nullptr);
}

GameObject* Object::Instantiate(const GameObject* original, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
  if (!original) return nullptr;
  return Engine::Current().world().Clone(*original, parent, &position, &rotation);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  return Object::Instantiate(original, position, rotation, parent);
}

// Clones the whole object that holds `original`, then finds the counterpart through the map, whose
// keys are the originals. The result is null when `original` belongs to no object.
Component* Object::InstantiateComponent(const Component* original, const Vector3* position,
                                        const Quaternion* rotation, Transform* parent) {
  if (!original || !original->gameObject()) return nullptr;
  CloneMap map;
  Engine::Current().world().Clone(*original->gameObject(), parent, position, rotation, &map);
  auto it = map.find(original);
  return it == map.end() ? nullptr : static_cast<Component*>(it->second);
}

void Object::VisitLoadedComponents(bool includeInactive, const std::function<bool(Component*)>& visit) {
  GameObject::VisitLoadedObjects(includeInactive, [&](const GameObject* o) {
    // The component at index 0 is never passed to `visit`. A false from `visit` is handed on to
    // VisitLoadedObjects, since leaving this loop ends only the current object.
    for (int i = 1; i < o->componentCount(); ++i)
      if (!visit(o->GetComponentAt(i))) return false;
    return true;
  });
}

}  // namespace engine
