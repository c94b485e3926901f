/*
 * Connects a component to its scene object, the world and the routine scheduler. Enabling and
 * leaving a frame phase go to the current engine's world, while starting routines and stopping
 * them by name go to its scheduler. The component itself keeps the table of routine factories that
 * starting by name draws on, so a name has to be registered before it can be started that way.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRecord.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Component::Component() = default;

Component::~Component() {
  // Normally stopped already (deactivation, destroy); this keeps a frame from outliving its owner.
  auto routines = routines_;
  // Walks a copy, which keeps the records alive and the loop valid even if stopping one changes
  // routines_.
  for (auto& r : routines) r->scheduler->Stop(*r);
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

// Needs an attached object, as do tag and CompareTag; only transform() answers null without one.
const std::string& Component::name() const { return gameObject_->name(); }

const std::string& Component::tag() const { return gameObject_->tag(); }

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
  // With no object yet there is nothing to notify, so only the flag is kept; once attached, the
  // world makes the change and can run the lifecycle calls.
  if (!gameObject_) {
    enabled_ = enabled;
    return;
  }
  Engine::Current().world().SetEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

const std::string& Component::typeName() const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string unknown = "Component";
  return type_ ? type_->name() : unknown;
}

// Only reached by types whose override could not be seen when they were added: they do not
// override after all, so they leave the phase and cost nothing from now on.
void Component::Update() { Engine::Current().world().LeavePhase(*this, ComponentPhase::Update); }
void Component::LateUpdate() { Engine::Current().world().LeavePhase(*this, ComponentPhase::LateUpdate); }
void Component::FixedUpdate() { Engine::Current().world().LeavePhase(*this, ComponentPhase::FixedUpdate); }

Coroutine Component::StartCoroutine(Routine routine) {
  return Engine::Current().routines().Start(*this, std::move(routine), std::string());
}

Coroutine Component::StartCoroutine(const std::string& name) {
  // The factory is called on each start, so every run gets a fresh routine rather than a finished
  // one.
  for (const auto& named : namedRoutines_)
    if (named.name == name) return Engine::Current().routines().Start(*this, named.factory(), name);
  Log::Error("Coroutine '{}' couldn't be started: {} has no routine of that name", name, typeName());
  return {};
}

Coroutine Component::StartCoroutine(const std::string& name, Routine routine) {
  return Engine::Current().routines().Start(*this, std::move(routine), name);
}

void Component::StopCoroutine(const std::string& name) {
  Engine::Current().routines().StopNamed(*this, name);
}

void Component::StopCoroutine(const Coroutine& handle) {
  const auto& record = handle.record();
  // An empty handle or a routine that has already ended is a quiet no-op, so callers may stop the
  // same handle twice.
  if (!record || record->ended) return;
  // A handle can be passed to the wrong component; the routine then keeps running and only a
  // warning is logged.
  if (record->owner != this) {
    Log::Warning("StopCoroutine: the routine belongs to {}, not to {}", record->owner->typeName(),
                 typeName());
    return;
  }
  // Goes through the scheduler stored in the record, not the current engine's.
  record->scheduler->Stop(*record);
}

void Component::StopAllCoroutines() { Engine::Current().routines().StopAll(*this); }

void Component::RegisterRoutine(std::string name, std::function<Routine()> factory) {
  // Registering a name again replaces its factory, so names stay unique and the first match in
  // StartCoroutine is the only one. Routines already started are not touched here.
  for (auto& named : namedRoutines_)
    if (named.name == name) {
      named.factory = std::move(factory);
      return;
    }
  namedRoutines_.push_back({std::move(name), std::move(factory)});
}

bool Component::HasRoutine(std::string_view name) const {
  return std::any_of(namedRoutines_.begin(), namedRoutines_.end(),
                     [&](const NamedRoutine& n) { return n.name == name; });
}

}  // namespace engine
