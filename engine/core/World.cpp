/*
 * Carries scene objects from creation through waking, starting and the phases to deletion. The
 * world owns the objects and each object its components; parents, scene roots and phase lists hold
 * raw pointers, so these links are cut before a delete. An enabled component waits in the start
 * queue until RunStarts enters it in the phase lists that RunPhase walks. Destroy only queues its
 * target, and ProcessDestroys does the work. Callbacks may call back into the world, so flags are
 * set before a callback runs and read again after it.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <functional>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneDirector.h"
#include "engine/core/SceneRecord.h"
#include "engine/core/TimeState.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Tolerance for delayed destroys: one due at 2.000005 is carried out at time 2.0 instead of a
// frame later.
constexpr double kTimeSlack = 1e-5;
// Bounds the rounds in RunStarts and ProcessDestroys, so callbacks that keep queueing more work
// cannot hang a frame; the rest stays queued for the next call.
constexpr int kMaxRounds = 100;
// Indexed by the numeric value of ComponentPhase, so the order has to match that enum.
const char* const kPhaseNames[3] = {"Update", "LateUpdate", "FixedUpdate"};
}  // namespace

World::World(Engine& engine) : engine_(engine) { StructureChanged(); }

World::~World() { DeleteAll(); }

// Gives text such as "Door.Update on 'Gate'"; the object part is dropped for a component without
// an object.
std::string World::Describe(const Component& c, const char* callback) const {
  std::string what = c.typeName() + "." + callback;
  if (c.gameObject_) what += " on '" + c.gameObject_->name_ + "'";
  return what;
}

GameObject* World::CreateObject(std::string name, SceneRecord* scene) {
  StructureChanged();
  auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* raw = object.get();
  // The object's own index in objects_, which lets DeleteObject remove it without a search.
  raw->worldSlot_ = objects_.size();
  objects_.push_back(std::move(object));

  // The Transform is component 0 and counts as awake from the start. The loops that wake, disable
  // or send OnDestroy begin at index 1 and so pass over it.
  auto transform = std::make_unique<Transform>();
  Transform* t = transform.get();
  t->gameObject_ = raw;
  t->type_ = &ComponentType::Of<Transform>();
  t->awoken_ = true;
  raw->transform_ = t;
  raw->components_.push_back(std::move(transform));

  raw->scene_ = scene;
  if (scene) scene->roots.push_back(raw);
  // Outside every scene an object starts inactive, so components attached to it do not wake yet.
  raw->activeInHierarchy_ = scene != nullptr;
  return raw;
}

// Takes ownership of the component and wakes it at once if its object is active and waking is not
// suspended; otherwise a later Wake finds it.
void World::AttachComponent(GameObject& object, std::unique_ptr<Component> component,
                            const ComponentType& type) {
  StructureChanged();
  Component* c = component.get();
  c->gameObject_ = &object;
  c->type_ = &type;
  object.components_.push_back(std::move(component));
  if (wakeSuspended_ == 0 && object.activeInHierarchy_) {
    Awaken(*c);
    // Checked after Awake, which may have disabled the component, deactivated the object or
    // already led to Enable.
    if (c->enabled_ && !c->enabledCalled_ && object.activeInHierarchy_) Enable(*c);
  }
}

void World::Awaken(Component& c) {
  // Set before the callback, so that a SetEnabled call made inside Awake treats the component as
  // awake.
  c.awoken_ = true;
  CallbackGuard::RunDescribed([&] { return Describe(c, "Awake"); }, [&] { c.Awake(); });
}

// The enabledCalled_ flag pairs the callbacks: OnEnable is not repeated until Disable has run in
// between.
void World::Enable(Component& c) {
  if (c.enabledCalled_) return;
  c.enabledCalled_ = true;
  // Queued or joined before OnEnable runs, so that a component disabling itself there undoes it.
  if (!c.started_) {
    // A component disabled and enabled again before its Start is still in the queue; the flag
    // prevents a second entry.
    if (!c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.emplace_back(&c);
    }
  } else {
    JoinPhases(c);
  }
  CallbackGuard::RunDescribed([&] { return Describe(c, "OnEnable"); }, [&] { c.OnEnable(); });
}

// Does nothing unless OnEnable was called. An entry in the start queue stays there, and RunStarts
// skips it.
void World::Disable(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  LeavePhases(c);
  CallbackGuard::RunDescribed([&] { return Describe(c, "OnDisable"); }, [&] { c.OnDisable(); });
}

void World::JoinPhases(Component& c) {
  for (int p = 0; p < 3; ++p) {
    // A slot of 0 or more means the component is already in that phase's list.
    if (!c.type_->overrides(static_cast<ComponentPhase>(p)) || c.phaseSlot_[p] >= 0) continue;
    PhaseList& list = phases_[p];
    const int order = c.type_->executionOrder();
    // Entries are appended and sorting is put off. With orders 0 and 5 in the list, adding 3 marks
    // it unsorted, while adding 7 does not.
    if (!list.entries.empty() && order < list.entries.back().order) list.unsorted = true;
    c.phaseSlot_[p] = static_cast<int>(list.entries.size());
    list.entries.push_back({&c, order, ++phaseSeq_});
  }
}

void World::LeavePhases(Component& c) {
  for (int p = 0; p < 3; ++p) LeavePhase(c, static_cast<ComponentPhase>(p));
}

// Leaves a null entry instead of erasing, because erasing would shift the entries that a running
// RunPhase and the other components' slots refer to by index.
void World::LeavePhase(Component& c, ComponentPhase phase) {
  const int p = static_cast<int>(phase);
  const int slot = c.phaseSlot_[p];
  if (slot < 0) return;
  phases_[p].entries[slot].component = nullptr;
  ++phases_[p].holes;
  c.phaseSlot_[p] = -1;
}

void World::RunPhase(ComponentPhase phase) {
  const int p = static_cast<int>(phase);
  PhaseList& list = phases_[p];
  // Only the outermost run may compact or sort; doing so in a nested run would move entries under
  // the outer loop, which could then skip or repeat components.
  if (phaseDepth_ == 0 && (list.holes > 0 || list.unsorted)) {
    if (list.holes > 0) {
      std::erase_if(list.entries, [](const PhaseEntry& e) { return e.component == nullptr; });
      list.holes = 0;
    }
    if (list.unsorted) {
      std::stable_sort(list.entries.begin(), list.entries.end(),
                       [](const PhaseEntry& a, const PhaseEntry& b) {
                         // Equal orders fall back to the sequence number, so those components run
                         // in the order in which they joined.
                         return a.order != b.order ? a.order < b.order : a.seq < b.seq;
                       });
      list.unsorted = false;
    }
    // LeavePhase finds entries by slot, so each slot is rewritten after entries have moved. No
    // null entries remain at this point.
    for (std::size_t i = 0; i < list.entries.size(); ++i)
      list.entries[i].component->phaseSlot_[p] = static_cast<int>(i);
  }
  ++phaseDepth_;
  // Walks by index and reads the size each time: callbacks may append and reallocate the list. A
  // component that joins meanwhile runs at the end of this same pass, whatever its order.
  for (std::size_t i = 0; i < list.entries.size(); ++i) {
    Component* c = list.entries[i].component;
    if (!c) continue;
    switch (phase) {
      case ComponentPhase::Update:
        CallbackGuard::RunDescribed([&] { return Describe(*c, kPhaseNames[p]); }, [c] { c->Update(); });
        break;
      case ComponentPhase::LateUpdate:
        CallbackGuard::RunDescribed([&] { return Describe(*c, kPhaseNames[p]); }, [c] { c->LateUpdate(); });
        break;
      case ComponentPhase::FixedUpdate:
        CallbackGuard::RunDescribed([&] { return Describe(*c, kPhaseNames[p]); }, [c] { c->FixedUpdate(); });
        break;
    }
  }
  --phaseDepth_;
}

// Each round swaps the queue out, sorts it by execution order and starts it; components enabled by
// those Starts form the next round of the same call.
void World::RunStarts() {
  for (int round = 0; round < kMaxRounds && !startQueue_.empty(); ++round) {
    std::vector<Ref<Component>> batch;
    batch.swap(startQueue_);
    std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
      // A component deleted since it was queued gives a null ref, which sorts as order 0 and is
      // skipped below.
      const int oa = a ? a->type_->executionOrder() : 0;
      const int ob = b ? b->type_->executionOrder() : 0;
      return oa < ob;
    });
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c) continue;
      // Cleared even when Start is then skipped, so a component that is disabled now can be queued
      // again by its next Enable.
      c->startQueued_ = false;
      if (c->started_ || !c->enabledCalled_) continue;
      c->started_ = true;
      // Joined before Start runs, so that a component disabling itself in Start is taken out
      // again.
      JoinPhases(*c);
      CallbackGuard::RunDescribed([&] { return Describe(*c, "Start"); }, [c] { c->Start(); });
    }
  }
}

// Gathers the components of all the trees first and sorts them together, so execution order counts
// across objects and not just within one.
void World::Wake(const std::vector<GameObject*>& roots) {
  std::vector<Component*> batch;
  for (GameObject* root : roots) {
    if (!root) continue;
    root->VisitSubtree(false, [&batch](const GameObject* o) {
      for (std::size_t i = 1; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        // A disabled component is gathered too if it has not been awake: it gets Awake now and
        // OnEnable only once it is enabled.
        if (!c->awoken_ || (c->enabled_ && !c->enabledCalled_)) batch.push_back(c);
      }
      return true;
    });
  }
  std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
    return a->type_->executionOrder() < b->type_->executionOrder();
  });
  for (Component* c : batch) {
    GameObject* o = c->gameObject_;
    if (!c->IsAlive() || !o->activeInHierarchy_) continue;
    if (!c->awoken_) Awaken(*c);
    // Awake may have changed the enabled flag or the object's state, so both are read afresh.
    if (c->enabled_ && !c->enabledCalled_ && o->activeInHierarchy_) Enable(*c);
  }
}

// Tells whether the surroundings allow the object to be active, leaving its own flag aside. A root
// needs a scene and must not be a template.
bool World::ParentActive(const GameObject& object) const {
  const Transform* parent = object.transform_->parent_;
  if (parent) return parent->gameObject_->activeInHierarchy_;
  return object.scene_ != nullptr && !object.templateRoot_;
}

GameObject* World::CreateChild(std::string name, Transform& parent) {
  // Created without a scene to keep it out of the scene's root list; it takes over the parent's
  // scene below.
  GameObject* object = CreateObject(std::move(name), nullptr);
  object->transform_->parent_ = &parent;
  parent.children_.push_back(object->transform_);
  object->scene_ = parent.gameObject_->scene_;
  object->activeInHierarchy_ = object->activeSelf_ && parent.gameObject_->activeInHierarchy_;
  return object;
}

void World::SetActiveSelfQuietly(GameObject& object, bool active) {
  object.activeSelf_ = active;
  SettleActive(object);
}

// Works from the top down, since each child's result reads the parent's freshly settled flag. It
// runs no callbacks.
void World::SettleActive(GameObject& root) {
  root.activeInHierarchy_ = root.activeSelf_ && ParentActive(root);
  for (Transform* child : root.transform_->children_) SettleActive(*child->gameObject_);
}

void World::SetActive(GameObject& object, bool active) {
  if (object.activeSelf_ == active) return;
  // The own flag changes even under an inactive parent; RefreshActive then finds no difference and
  // no callback runs.
  object.activeSelf_ = active;
  RefreshActive(object);
}

// Brings the subtree's hierarchy flags up to date first and only then runs callbacks, so they see
// the whole tree in its new state.
void World::RefreshActive(GameObject& object) {
  const bool should = object.activeSelf_ && ParentActive(object);
  if (should == object.activeInHierarchy_) return;
  std::vector<GameObject*> changed;
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    const bool state =
        o == &object ? should : (o->activeSelf_ && o->transform_->parent_->gameObject_->activeInHierarchy_);
    // Where an object's state stays the same, nothing beneath it can change either, so its
    // children are not visited.
    if (state == o->activeInHierarchy_) continue;
    o->activeInHierarchy_ = state;
    changed.push_back(o);
    const auto& children = o->transform_->children_;
    // Pushed in reverse because the stack pops the last one first: children A, B are handled as A,
    // then B.
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->gameObject_);
  }
  if (should) {
    // While a scene or a clone is being built, the wake of the whole tree comes afterwards.
    if (wakeSuspended_ == 0) Wake({&object});
    return;
  }
  for (GameObject* o : changed) {
    for (std::size_t i = 1; i < o->components_.size(); ++i) Disable(*o->components_[i]);
  }
  // A separate pass after every OnDisable, so that routines added to these objects by those
  // callbacks are stopped too.
  for (GameObject* o : changed) {
    for (std::size_t i = 1; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (!c.routines_.empty()) engine_.routines().StopAll(c);
    }
  }
}

void World::SetEnabled(Component& component, bool enabled) {
  if (component.type_ == &ComponentType::Of<Transform>()) return;
  if (component.enabled_ == enabled) return;
  component.enabled_ = enabled;
  if (enabled) {
    // If the component is not awake or its object is inactive, only the flag is recorded, and Wake
    // calls OnEnable later.
    if (component.awoken_ && component.gameObject_->activeInHierarchy_) Enable(component);
  } else {
    // Unlike deactivating the object, this leaves the component's routines running.
    Disable(component);
  }
}

// Unlinks the object from its parent or from its scene's roots. The scene pointer is kept, so the
// caller has to link the object again or change its scene.
void World::Detach(GameObject& object) {
  StructureChanged();
  Transform* t = object.transform_;
  if (t->parent_) {
    auto& siblings = t->parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
    t->parent_ = nullptr;
  } else if (object.scene_) {
    auto& roots = object.scene_->roots;
    roots.erase(std::remove(roots.begin(), roots.end(), &object), roots.end());
  }
}

void World::SetSceneRecursive(GameObject& object, SceneRecord* scene) {
  StructureChanged();
  object.scene_ = scene;
  for (Transform* child : object.transform_->children_) SetSceneRecursive(*child->gameObject_, scene);
}

void World::SetParent(Transform& child, Transform* parent, bool worldPositionStays) {
  if (parent == child.parent_) return;
  StructureChanged();
  // A cycle would make the recursive walks over children endless, so the move is refused before
  // anything is changed.
  if (parent && (parent == &child || parent->IsChildOf(&child))) {
    Log::Error("Cannot put '{}' under '{}': it would be its own ancestor", child.gameObject_->name_,
               parent->gameObject_->name_);
    return;
  }
  GameObject& object = *child.gameObject_;
  // World values have to be read before the relinking, since they depend on the current parent.
  const Vector3 position = child.position();
  const Quaternion rotation = child.rotation();
  const Vector3 scale = child.lossyScale();
  Detach(object);
  if (parent) {
    child.parent_ = parent;
    parent->children_.push_back(&child);
    SetSceneRecursive(object, parent->gameObject_->scene_);
  } else if (object.scene_) {
    // Without a new parent the object becomes the last root of the scene it is already in.
    object.scene_->roots.push_back(&object);
  }
  if (worldPositionStays) {
    child.SetPosition(position);
    child.SetRotation(rotation);
    const Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
    // Turns world scale into local scale for each axis: 6 under a parent scale of 2 gives 3. A
    // parent scale of 0 keeps the world value instead of dividing by zero.
    auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
    child.localScale_ = {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                         divide(scale.z, parentScale.z)};
  }
  child.MarkChanged();
  // Comes last, because it may run callbacks, and these should find the child fully placed.
  RefreshActive(object);
}

void World::SetSiblingIndex(Transform& child, int index) {
  StructureChanged();
  auto place = [index](auto& list, auto* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the removal: in a list of four, index 9 becomes 3, the last place, and a
    // negative index becomes 0.
    const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + clamped, item);
  };
  if (child.parent_)
    place(child.parent_->children_, &child);
  else if (child.gameObject_->scene_)
    place(child.gameObject_->scene_->roots, child.gameObject_);
}

void World::MoveToScene(GameObject& root, SceneRecord* scene) {
  if (root.transform_->parent_) {
    Log::Error("MoveGameObjectToScene: '{}' is not a root object", root.name_);
    return;
  }
  if (!scene || !scene->loaded) {
    Log::Error("MoveGameObjectToScene: the scene is not loaded");
    return;
  }
  if (root.scene_ == scene) return;
  Detach(root);
  // Must be cleared before RefreshActive, since ParentActive holds a template root inactive even
  // in a scene.
  root.templateRoot_ = false;
  SetSceneRecursive(root, scene);
  scene->roots.push_back(&root);
  RefreshActive(root);
}

void World::MarkTemplate(GameObject& root) {
  // Has to come before the scene is set to null, because Detach reaches the root list through the
  // scene pointer.
  Detach(root);
  root.templateRoot_ = true;
  SetSceneRecursive(root, nullptr);
  RefreshActive(root);
}

// Copies the tree with waking suspended, places it, redirects copied references, settles the
// active flags and wakes the result last.
GameObject* World::Clone(const GameObject& original, Transform* parent, const Vector3* position,
                         const Quaternion* rotation, CloneMap* map) {
  if (!original.IsAlive()) return nullptr;
  CloneMap localMap;
  // With a map from the caller, the pairs of original and copy are added there and can be looked
  // up afterwards.
  CloneMap& cloned = map ? *map : localMap;
  std::vector<std::pair<Component*, const Component*>> components;
  SceneRecord* scene = parent ? parent->gameObject_->scene_ : engine_.scenes().targetForNewObjects();

  SuspendWaking();
  // Builds the copy node by node; wiring and waking come after the whole tree exists.
  std::function<GameObject*(const GameObject&, Transform*)> copyNode = [&](const GameObject& source,
                                                                           Transform* under) -> GameObject* {
    // Only the top copy gets the suffix: "Crate" becomes "Crate(Clone)", while its child "Lid"
    // keeps its name.
    GameObject* o = CreateObject(under ? source.name_ : source.name_ + "(Clone)", under ? nullptr : scene);
    if (under) {
      o->transform_->parent_ = under;
      under->children_.push_back(o->transform_);
      o->scene_ = under->gameObject_->scene_;
    }
    o->SetTag(source.tag_);
    o->layer_ = source.layer_;
    o->activeSelf_ = source.activeSelf_;
    o->transform_->localPosition_ = source.transform_->localPosition_;
    o->transform_->localRotation_ = source.transform_->localRotation_;
    o->transform_->localScale_ = source.transform_->localScale_;
    // Both the object and its Transform are entered, so a field referring to either can be
    // redirected.
    cloned[&source] = o;
    cloned[source.transform_] = o->transform_;
    for (std::size_t i = 1; i < source.components_.size(); ++i) {
      const Component* from = source.components_[i].get();
      std::unique_ptr<Component> copy = from->type_->Create();
      if (!copy) {
        Log::Error("Instantiate: cannot make a copy of {} on '{}'", from->typeName(), source.name_);
        continue;
      }
      copy->enabled_ = from->enabled_;
      // Copies the values as they are; references are redirected after the whole tree exists, as
      // they may lead to a part that is copied later.
      for (const auto& field : from->type_->fields()) field->Copy(*copy, *from);
      cloned[from] = copy.get();
      components.emplace_back(copy.get(), from);
      AttachComponent(*o, std::move(copy), *from->type_);
    }
    for (const Transform* child : source.transform_->children_) copyNode(*child->gameObject_, o->transform_);
    return o;
  };
  GameObject* root = copyNode(original, nullptr);
  if (parent) {
    // Under a parent: placed as a child, with the original's local values (or the given world ones).
    Detach(*root);
    root->transform_->parent_ = parent;
    parent->children_.push_back(root->transform_);
    SetSceneRecursive(*root, parent->gameObject_->scene_);
  }
  if (position) root->transform_->SetPosition(*position);
  if (rotation) root->transform_->SetRotation(*rotation);
  for (auto& [copy, from] : components)
    for (const auto& field : from->type_->fields()) field->Remap(*copy, cloned);
  // The build copied only the own flags, so the hierarchy flags are worked out here, before Wake
  // reads them.
  SettleActive(*root);
  ResumeWaking();
  // Suspension is counted: a clone made while a scene is being built is left for that build to
  // wake.
  if (root->activeInHierarchy_ && wakeSuspended_ == 0) Wake({root});
  return root;
}

void World::Destroy(Object* target, float delaySeconds) {
  if (!target || !target->IsAlive()) return;
  if (delaySeconds > 0.0f) {
    // The target is not marked as pending, so it can still be destroyed sooner. At time 10 a delay
    // of 2.5 gives 12.5; equal times keep the order of the calls.
    delayed_.push({engine_.time().time + delaySeconds, ++delayedOrder_, Ref<Object>(target)});
    return;
  }
  if (auto* object = dynamic_cast<GameObject*>(target)) {
    // A target already queued is not queued again.
    if (object->destroyPending_) return;
    object->destroyPending_ = true;
  } else if (auto* component = dynamic_cast<Component*>(target)) {
    if (component->type_ == &ComponentType::Of<Transform>()) {
      Log::Error("Destroying the Transform of '{}' is not allowed; destroy the object instead",
                 component->gameObject_->name_);
      return;
    }
    if (component->destroyPending_) return;
    component->destroyPending_ = true;
  }
  destroyQueue_.emplace_back(target);
}

void World::ProcessDestroys() {
  const double now = engine_.time().time;
  while (!delayed_.empty() && delayed_.top().due <= now + kTimeSlack) {
    Ref<Object> target = delayed_.top().target;
    delayed_.pop();
    // Goes through Destroy so that the pending checks apply; the target then joins the queue
    // handled below.
    if (Object* o = target.get()) Destroy(o, 0.0f);
  }
  for (int round = 0; round < kMaxRounds && !destroyQueue_.empty(); ++round) {
    std::vector<Ref<Object>> batch;
    batch.swap(destroyQueue_);
    for (auto& ref : batch) {
      Object* o = ref.get();
      // Null when the target is already gone, such as a child whose parent was destroyed earlier
      // in the batch.
      if (!o) continue;
      if (auto* object = dynamic_cast<GameObject*>(o))
        DestroyNow(*object);
      else
        DestroyComponentNow(*static_cast<Component*>(o));
    }
  }
}

void World::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (Transform* child : object.transform_->children_) CollectSubtree(*child->gameObject_, out);
}

// Works in whole passes over the subtree: flags off, OnDisable, routines stopped, OnDestroy, and
// only then deletion.
void World::DestroyNow(GameObject& object) {
  if (!object.IsAlive()) return;
  object.destroyPending_ = true;
  std::vector<GameObject*> all;
  CollectSubtree(object, all);

  std::vector<GameObject*> wasActive;
  for (GameObject* o : all)
    if (o->activeInHierarchy_) {
      // Cleared throughout the tree before the first OnDisable, so no callback finds part of it
      // still active.
      o->activeInHierarchy_ = false;
      wasActive.push_back(o);
    }
  for (GameObject* o : wasActive)
    for (std::size_t i = 1; i < o->components_.size(); ++i) Disable(*o->components_[i]);
  for (GameObject* o : all)
    for (std::size_t i = 1; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (!c.routines_.empty()) engine_.routines().StopAll(c);
    }
  for (GameObject* o : all)
    for (std::size_t i = 1; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (!c.awoken_) continue;
      // Only a component that was awake gets OnDestroy, and clearing the flag first keeps it from
      // being sent twice.
      c.awoken_ = false;
      CallbackGuard::RunDescribed([&] { return Describe(c, "OnDestroy"); }, [&c] { c.OnDestroy(); });
    }

  // Whatever hangs under it now goes with it (even if a callback put it there).
  Detach(object);
  all.clear();
  CollectSubtree(object, all);
  // The list has parents before their children, so walking it backwards deletes children first.
  for (auto it = all.rbegin(); it != all.rend(); ++it) DeleteObject(**it);
}

void World::DestroyComponentNow(Component& component) {
  if (!component.IsAlive()) return;
  Disable(component);
  if (!component.routines_.empty()) engine_.routines().StopAll(component);
  if (component.awoken_) {
    component.awoken_ = false;
    CallbackGuard::RunDescribed([&] { return Describe(component, "OnDestroy"); },
                                [&component] { component.OnDestroy(); });
  }
  StructureChanged();
  component.EndLife();
  // A callback above may have joined the phases again, and an entry left behind would point to a
  // deleted component.
  LeavePhases(component);
  auto& list = component.gameObject_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
  if (it != list.end()) {
    // Moved out first, so the destructor runs at the end of this block, when the list no longer
    // holds the entry.
    std::unique_ptr<Component> doomed = std::move(*it);
    list.erase(it);
  }
}

// Runs no lifecycle callbacks and does not unlink the object from its parent or scene; DestroyNow
// has detached the tree beforehand.
void World::DeleteObject(GameObject& object) {
  StructureChanged();
  for (auto& c : object.components_) {
    c->EndLife();
    LeavePhases(*c);
    if (!c->routines_.empty()) engine_.routines().StopAll(*c);
  }
  object.EndLife();
  const std::size_t slot = object.worldSlot_;
  std::unique_ptr<GameObject> doomed = std::move(objects_[slot]);
  // The last object fills the gap and takes over the slot number: deleting slot 2 of 5 moves the
  // object from slot 4 to 2.
  if (slot + 1 != objects_.size()) {
    objects_[slot] = std::move(objects_.back());
    objects_[slot]->worldSlot_ = slot;
  }
  objects_.pop_back();
}

void World::Broadcast(const char* callback, const std::function<void(Component&)>& call) {
  // Every awake component on an active object, enabled or not.
  std::vector<Ref<Component>> receivers;
  // Receivers are gathered before the first call, so callbacks may change the scenes freely; one
  // deleted meanwhile gives a null ref and is skipped.
  GameObject::VisitLoadedObjects(false, [&](const GameObject* o) {
    for (std::size_t i = 1; i < o->components_.size(); ++i)
      if (o->components_[i]->awoken_) receivers.emplace_back(o->components_[i].get());
    return true;
  });
  for (auto& ref : receivers)
    if (Component* c = ref.get())
      CallbackGuard::RunDescribed([&] { return Describe(*c, callback); }, [&] { call(*c); });
}

void World::BroadcastQuit() {
  Broadcast("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
}

void World::BroadcastPause(bool paused) {
  Broadcast("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::DeleteAll() {
  StructureChanged();
  // Ends every life before the first delete, so that no destructor finds another object still
  // marked alive.
  for (auto& object : objects_) {
    for (auto& c : object->components_) {
      c->EndLife();
      if (!c->routines_.empty()) engine_.routines().StopAll(*c);
    }
    object->EndLife();
  }
  objects_.clear();
  // The lists are replaced whole, since their entries now point to deleted components.
  for (auto& list : phases_) list = PhaseList{};
  startQueue_.clear();
  destroyQueue_.clear();
  while (!delayed_.empty()) delayed_.pop();
}

}  // namespace engine
