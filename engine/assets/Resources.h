#pragma once

#include <memory>
#include <string_view>

#include "engine/assets/Sprite.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"

namespace engine {

// Shipped resources by path, loaded at once: "Prefabs/Skills/Fireball" is the object template
// templates/Prefabs/Skills/Fireball.json in the share folder, and a sprite path names a .png under
// the templates folder or the share folder itself. A template read once stays for the engine's life;
// nullptr when the path holds no such asset.
class Resources {
 public:
  template <class T>
  static T* Load(std::string_view path);
  // Lets go of what is loaded but no longer used; done on a later frame.
  static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
};

template <>
GameObject* Resources::Load<GameObject>(std::string_view path);
template <>
Sprite* Resources::Load<Sprite>(std::string_view path);

}  // namespace engine
