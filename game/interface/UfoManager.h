#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class PoolingSystem;

// Sends a UFO over the map every 10 to 30 minutes of game time, from its pool, whether or not an
// earlier one is still about, up to `mostAbout` at once: an untapped UFO hovers until it is tapped, so
// a kingdom left running all night would otherwise gather one more every half hour (and its pool a copy
// more each time). While that many are about, the turn passes and the wait starts again.
class UfoManager : public engine::Component {
 public:
  // The pool holding the "UFO"; its copies' parent stands at the origin, unturned.
  engine::Ref<PoolingSystem> ufoSpawner;
  int mostAbout = 3;

  void Start() override;
  // The UFOs of the pool that are about (handed out and not yet back).
  int UfosAbout() const;

 private:
  engine::Routine SpawnUfos();
};
