#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// What the asset spawner hands its loaded templates and pooled copies to: the pool is one. The spawner
// sits below the pool and knows it only as this, so the pool's header and the spawner's never include
// each other.
class TemplateKeeper : public engine::Component {
 public:
  // A template and its first copy, as a new entry.
  virtual void AddPoolingItem(engine::GameObject* poolingItem, engine::GameObject* pooledItem) = 0;
  // A template without a copy, as a new entry.
  virtual void AddPoolingItemWithoutInstance(engine::GameObject* poolingItem) = 0;
  // The template kept under that name, or nullptr.
  virtual engine::GameObject* KeptTemplate(std::string_view name) const = 0;
  // Where pooled copies are made.
  virtual engine::Transform* CopiesParent() = 0;
};
