#pragma once

namespace engine {
class GameObject;
}

// Interface tweens' shared operations.
class TweenManager {
 public:
  // Cancels every tween playing on `target`.
  static void EndGameObjectTweens(engine::GameObject* target);
};
