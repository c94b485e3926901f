/*
 * Creates scene objects, finds them by path or tag, and walks their hierarchies. Creation,
 * activation and component attachment end in calls to the engine's World, while the searches read
 * the loaded scenes through the SceneDirector. Tag searches share a table of raw object pointers,
 * which SetTag and the destructor keep in step with each object's tag. Walks go through
 * VisitLoadedObjects and VisitSubtree, where a visitor returning false ends the search.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneDirector.h"
#include "engine/core/SceneRecord.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Returns the text before the first slash and moves `path` past it: "A/B/C" gives "A" and leaves
// "B/C". Without a slash the whole text is returned and `path` becomes empty, which Find reads as
// no further segments.
std::string_view NextSegment(std::string_view& path) {
  const auto slash = path.find('/');
  std::string_view segment = path.substr(0, slash);
  path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  return segment;
}

}  // namespace

void GameObject::VisitLoadedObjects(bool includeInactive,
                                    const std::function<bool(const GameObject*)>& visit) {
  bool go = true;
  for (SceneRecord* scene : Engine::Current().scenes().loadedRecords()) {
    // Walks a copy of the root list, so a visitor that adds or removes roots does not invalidate
    // this loop.
    for (GameObject* root : std::vector<GameObject*>(scene->roots)) {
      // VisitSubtree returns nothing, so the visitor's last answer is kept in `go` to stop the
      // outer loops as well. A skipped inactive root leaves it true.
      root->VisitSubtree(includeInactive, [&](const GameObject* o) { return go = visit(o); });
      if (!go) return;
    }
  }
}

namespace {

constexpr std::string_view Untagged = "Untagged";

// The objects carrying each tag but "Untagged", so that a search by tag need not walk the scenes.
std::unordered_map<std::string, std::vector<GameObject*>>& Tagged() {
  static std::unordered_map<std::string, std::vector<GameObject*>> tagged;
  return tagged;
}

void Delist(GameObject* object, const std::string& tag) {
  if (tag == Untagged) return;
  const auto listed = Tagged().find(tag);
  if (listed == Tagged().end()) return;
  std::erase(listed->second, object);
  // Dropping emptied lists keeps the table from growing with every tag ever used, and makes a
  // missing entry mean that no object has the tag.
  if (listed->second.empty()) Tagged().erase(listed);
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// The table holds raw pointers, so the object must leave it before its memory goes.
GameObject::~GameObject() { Delist(this, tag_); }

void GameObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  World::StructureChanged();
  // Must run while tag_ still holds the old tag, since that is the key the object is listed under.
  Delist(this, tag_);
  tag_ = std::move(tag);
  if (tag_ != Untagged) Tagged()[tag_].push_back(this);
}

bool GameObject::inPlay() const {
  // A template has no scene, and every object shares its root's scene.
  return activeInHierarchy_ && scene_ && scene_->loaded;
}

GameObject* GameObject::Create(std::string name) {
  Engine& engine = Engine::Current();
  return engine.world().CreateObject(std::move(name), engine.scenes().targetForNewObjects());
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  GameObject* object = Create(std::move(name));
  // The object already exists in the scene for new objects before it moves under `parent`; a null
  // parent leaves it there as a root.
  if (parent) object->transform_->SetParent(parent, false);
  return object;
}

GameObject* GameObject::Find(std::string_view path) {
  if (path.empty()) return nullptr;
  if (path.find('/') == std::string_view::npos) {
    GameObject* found = nullptr;
    VisitLoadedObjects(false, [&](const GameObject* o) {
      if (o->name_ == path) found = const_cast<GameObject*>(o);
      return found == nullptr;
    });
    return found;
  }
  // "/A/B" and "A/B" both become root "A" with "B" left for the Transform search; "/A" leaves
  // nothing, so the root itself is the answer.
  std::string_view rest = path.front() == '/' ? path.substr(1) : path;
  const std::string_view rootName = NextSegment(rest);
  for (SceneRecord* scene : Engine::Current().scenes().loadedRecords()) {
    for (GameObject* root : scene->roots) {
      if (root->name_ != rootName || !root->activeInHierarchy_) continue;
      Transform* t = rest.empty() ? root->transform_ : root->transform_->Find(rest);
      // A failed match does not end the search: another root of the same name, here or in a later
      // scene, may still hold the path.
      if (t && t->gameObject()->activeInHierarchy_) return t->gameObject();
    }
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  if (tag != Untagged) {
    // One object of the tag in play is the one the walk would find; several are taken in the walk's order.
    const auto listed = Tagged().find(std::string(tag));
    if (listed == Tagged().end()) return nullptr;
    GameObject* only = nullptr;
    int inPlay = 0;
    for (GameObject* o : listed->second)
      if (o->inPlay()) {
        only = o;
        ++inPlay;
      }
    // With none in play this returns null. With two or more the list cannot decide, because it is
    // in the order the tags were set, so the walk below picks the first in scene order.
    if (inPlay <= 1) return only;
  }
  GameObject* found = nullptr;
  VisitLoadedObjects(false, [&](const GameObject* o) {
    if (o->tag_ == tag) found = const_cast<GameObject*>(o);
    return found == nullptr;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> all;
  VisitLoadedObjects(false, [&](const GameObject* o) {
    if (o->tag_ == tag) all.push_back(const_cast<GameObject*>(o));
    return true;
  });
  return all;
}

void GameObject::SetActive(bool active) { Engine::Current().world().SetActive(*this, active); }

Scene GameObject::scene() const { return scene_ ? Scene(scene_->shared_from_this()) : Scene(); }

bool GameObject::isTemplate() const {
  // The template flag is read from the topmost ancestor, so a child anywhere inside a template
  // counts as one too.
  const GameObject* o = this;
  while (o->transform_->parent()) o = o->transform_->parent()->gameObject();
  return o->templateRoot_;
}

Component* GameObject::AddComponent(std::string_view typeName) {
  const ComponentType* type = ComponentType::Find(typeName);
  if (!type) {
    Log::Error("AddComponent: no component type named '{}' is registered", typeName);
    return nullptr;
  }
  // The by-name counterpart of the template overload's static_assert: a second Transform would
  // break the rule of one per object.
  if (type == &ComponentType::Of<Transform>()) {
    Log::Error("AddComponent: '{}' already has its Transform", name_);
    return nullptr;
  }
  std::unique_ptr<Component> component = type->Create();
  if (!component) {
    Log::Error("AddComponent: the component type '{}' cannot be created", typeName);
    return nullptr;
  }
  // Taken before the move below, which leaves `component` empty.
  Component* raw = component.get();
  Attach(std::move(component), *type);
  return raw;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
  const ComponentType* type = ComponentType::Find(typeName);
  if (!type) return nullptr;
  for (const auto& c : components_)
    if (type->IsInstance(c.get())) return c.get();
  return nullptr;
}

void GameObject::VisitSubtree(bool includeInactive,
                              const std::function<bool(const GameObject*)>& visit) const {
  VisitSubtreeImpl(includeInactive, visit);
}

bool GameObject::VisitSubtreeImpl(bool includeInactive,
                                  const std::function<bool(const GameObject*)>& visit) const {
  // True here means "carry on": this subtree is skipped but its siblings are still visited. False
  // is kept for a visitor that wants the whole walk ended, and passes up through every level.
  if (!includeInactive && !activeInHierarchy_) return true;
  if (!visit(this)) return false;
  const auto& children = transform_->children();
  for (std::size_t i = 0; i < children.size(); ++i)
    if (!children[i]->gameObject()->VisitSubtreeImpl(includeInactive, visit)) return false;
  return true;
}

void GameObject::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
  Engine::Current().world().AttachComponent(*this, std::move(component), type);
}

const GameObject* GameObject::parentObject() const {
  return transform_->parent() ? transform_->parent()->gameObject() : nullptr;
}

}  // namespace engine
