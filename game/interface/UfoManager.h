#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class PoolingSystem;

// Sends a UFO over the map every 10 to 30 minutes of game time, from its pool, whether or not an
// earlier one is still about.
class UfoManager : public engine::Component {
 public:
  // The pool holding the "UFO"; its copies' parent stands at the origin, unturned.
  engine::Ref<PoolingSystem> ufoSpawner;

  void Start() override;

 private:
  engine::Routine SpawnUfos();
};
