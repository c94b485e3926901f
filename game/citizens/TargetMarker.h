#pragma once

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class Character;
class PoolingSystem;

// The marker over the selected citizen's attack target: the first copy of the roster's attack-effect
// pool ("TargetParticles"), kept on its target by the copy's follow component. The roster owns it.
class TargetMarker {
 public:
  // Reads the roster's attack-effect pool, as the scene sets it.
  explicit TargetMarker(const engine::Ref<PoolingSystem>& attackParticle) : pool(attackParticle) {}

  // Onto `target`, following it: the first copy moved there when it is shown, else a copy taken from
  // the pool at the target (once it has come, when the pool must load it first).
  void Follow(Character& target);
  // The first copy hidden, when shown.
  void Hide();
  // The first copy of the pool's first entry; none before the pool has made one.
  engine::GameObject* First() const;
  bool Shown() const;

 private:
  const engine::Ref<PoolingSystem>& pool;
};
