#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/TweenSequence.h"

namespace engine {

class GameObject;

// Plays tween sequences on its object, driven by game time from the engine's frame (its Update). A
// sequence ends with its last step, or when it is killed; all of them stop with the object (while it is
// inactive they wait where they are).
class Tweener : public Component {
 public:
  // The object's Tweener, added when it has none.
  static Tweener* Of(GameObject* object);

  // Starts `sequence`; the id kills it.
  int Play(TweenSequence sequence);
  void Kill(int id);
  void KillAll();
  // Kills every sequence playing on the object, if it has a Tweener.
  static void KillAllOf(GameObject* object);
  bool IsPlaying(int id) const;
  int playingCount() const;

  void Update() override;

 private:
  struct Playing {
    int id;
    TweenSequence sequence;
    bool killed = false;
  };
  std::vector<std::unique_ptr<Playing>> playing_;
  int nextId_ = 1;
};

}  // namespace engine
