#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Engine;
class ParticleSystem;

// The engine's particle systems: each enabled one is stepped once a frame after LateUpdate, in game
// time. Counts the particle arrays made, so a benchmark can tell that a steady effect makes none.
class ParticleWorld {
 public:
  explicit ParticleWorld(Engine& engine);
  ~ParticleWorld();
  ParticleWorld(const ParticleWorld&) = delete;
  ParticleWorld& operator=(const ParticleWorld&) = delete;

  static ParticleWorld& Current();
  static ParticleWorld* CurrentOrNull();

  void Register(ParticleSystem* system);
  void Unregister(ParticleSystem* system);
  const std::vector<ParticleSystem*>& systems() const { return systems_; }
  // Steps every system (benchmarks may call it by hand).
  void Step(float seconds);
  // This frame's step, once: from the frame hook after LateUpdate, or sooner from the frame's drawing
  // (which runs at the same point of the frame), so the frame draws the particles of its own step.
  void StepFrame();

  std::size_t arraysMade() const { return arraysMade_; }
  void CountArray() { ++arraysMade_; }

 private:
  Engine& engine_;
  std::vector<ParticleSystem*> systems_;
  EventToken hook_{};
  std::size_t arraysMade_ = 0;
  int steppedFrame_ = -1;
};

}  // namespace engine
