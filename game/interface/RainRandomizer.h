#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/particles/ParticleSystem.h"

// Varies the rain's density: while enabled, every minute the particle system on its object draws its
// rate between 1000 and a ceiling itself drawn from 10,000 to 50,000 a second.
class RainRandomizer : public engine::Component {
 public:
  // The particle system on this object (its emission).
  engine::Ref<engine::ParticleSystem> emissionModule;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Randomize();
};
