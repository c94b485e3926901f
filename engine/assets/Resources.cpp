/*
 * Hands path lookups and the dropping of unused documents to the current engine's store, which is
 * made if there is none yet.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/AssetStore.h"

namespace engine {

template <>
GameObject* Resources::Load<GameObject>(std::string_view path) {
  return AssetStore::Current().LoadResource(path);
}

template <>
Sprite* Resources::Load<Sprite>(std::string_view path) {
  return AssetStore::Current().LoadResourceSprite(path);
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
  return AssetStore::Current().UnloadUnusedAssets();
}

}  // namespace engine
