#pragma once

namespace engine {
class GameObject;
}

// Small helpers shared by the game's components.
struct Utilz {
  // Shows or hides `obj` by a test.
  static void ConditionalActive(engine::GameObject* obj, bool condition);
};
