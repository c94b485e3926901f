#pragma once

namespace engine {
class GameObject;
}

// The pool's helpers on a scene object, for callers that hold only the copy.
class PoolingSystemExtensions {
 public:
  static void DestroyAPS(engine::GameObject* myobject);
  static void PlayEffect(engine::GameObject* particleEffect, int particlesAmount);
  static void PlaySound(engine::GameObject* soundSource);
};
