/*
 * Holds pointers to the registered systems, without owning them, and drives their Simulate from a
 * Render hook kept from constructor to destructor. StepFrame lets one step through per frame
 * number; Step has no such guard.
 */
#include "engine/particles/ParticleWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

ParticleWorld::ParticleWorld(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddFrameHook(FramePhase::Render, [this] { StepFrame(); });
}

ParticleWorld::~ParticleWorld() { engine_.RemoveFrameHook(hook_); }

ParticleWorld& ParticleWorld::Current() { return Engine::Current().Extension<ParticleWorld>(); }

ParticleWorld* ParticleWorld::CurrentOrNull() {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return nullptr;
  // During teardown the extension is only looked up, which may give null, so callers check the
  // result.
  return engine->tearingDown() ? engine->FindExtension<ParticleWorld>() : &engine->Extension<ParticleWorld>();
}

void ParticleWorld::Register(ParticleSystem* system) {
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void ParticleWorld::Unregister(ParticleSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void ParticleWorld::StepFrame() {
  if (steppedFrame_ == Time::frameCount()) return;
  steppedFrame_ = Time::frameCount();
  Step(Time::deltaTime());
}

void ParticleWorld::Step(float seconds) {
  if (seconds <= 0.0f) return;
  // Goes by index with the size read anew, so a system registered during a Simulate cannot
  // invalidate the loop.
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Simulate(seconds);
}

}  // namespace engine
